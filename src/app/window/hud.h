// The window's own overlays, drawn with ImGui: the view's overlays under the game's
// panels (a panel covers them as it covers the view), the notices over them.
//
// Offers: key hints in a strip under the balances (key caps and actions from the controls list,
// input_bindings.h, wrapped into rows and shrunk so that every action shows; with a 3D
// world; not while a panel above the HUD layer is open, ui_layout.h), the pause notice while the window has lost focus, the simulated
// advert's countdown panel, the driven car's speed over the corner map, (with a close button: Adverts::cancel), a top-down map of
// the scene in the bottom-right corner (with a 3D world) (footprints, the route line of every shown
// MapRoute, slot and seller markers), rain and snow over the view, and the frame rate.
// Does not offer: game panels (ui_panels.h), the full-screen map, marker taps.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/window/scene_shapes.h"
#include "app/window/ui_layout.h"

namespace dealership {

class GameObject;
class World;
class UiFlatFill;
struct KeptHints;

// The minimap's route line colour (packed RGBA as ImGui packs it).
inline constexpr std::uint32_t kRouteLineColor = 0xEBFFAA3Cu;   // a clear blue

struct HudState {
  bool focus_lost = false;
  bool show_hints = true;     // F1 toggles
  float fps = 0.0f;
  Vec3 map_centre{};          // metres: what the dot map centres on
  float map_heading = 0.0f;   // degrees: the camera's yaw, so up on the map is ahead
  float rain = 0.0f;          // 0..1: streaks over the view
  float snow = 0.0f;          // 0..1: flakes over the view
  std::uint64_t frame = 0;    // moves the particles, so a script draws the same frames
  bool has_world = true;      // false (splash, menu): no map and no walking hints
  UiFlatFill* flat_fill = nullptr;   // plain shapes drawn without the atlas (ui_flat_fill.h)
  const GameObject* character = nullptr;   // the shown "Character" this frame, if any
  KeptHints* kept_hints = nullptr;   // the key hints' layout from frame to frame (none: laid out each frame)
};

// One key hint as placed: its key cap's text, its action, the rect both take and the
// key cap's width.
struct PlacedHint {
  std::string key;
  std::string action;
  UiRect rect;
  float cap_width = 0;
};
// Every key hint placed in rows, the text size they fit at and each row's backing.
struct HintsLayout {
  float text_pixels = 0;
  std::vector<PlacedHint> hints;
  std::vector<UiRect> rows;
};

// Where the window's overlays sit: the fit of the lowest shown canvas (the HUD's), or
// of the reference layout when there is none.
UiScale overlay_fit(const World& world, Vec2 window_size);
// The strip the key hints may take: under the balances' row, clear of the HUD's labels
// and buttons (its rows at full text size).
UiRect hints_area(const UiScale& fit);
// Every hint in the strip, wrapped into rows and shrunk until all fit (measured with
// ImGui's current font, so between NewFrame and Render).
HintsLayout layout_hints(const UiScale& fit);
// The key hints as last laid out and the fit they were laid out for: the lines and their
// texts never change, so they are laid out again (their strings built, their text
// measured) only when the fit does.
struct KeptHints {
  std::optional<UiScale> fit;
  HintsLayout layout;
  const HintsLayout& for_fit(const UiScale& fit);
};
// The speed (km/h) of the car the character sits in; nullopt on foot or without one.
std::optional<float> driven_speed(const GameObject* character);

// Between ImGui::NewFrame and ImGui::Render: the weather, the map, the key hints and the
// frame rate before the game's panels are drawn; the advert and the pause notice after.
void draw_under_panels(World& world, const HudState& state, const SceneDrawing& scene, Vec2 window_size);
void draw_over_panels(World& world, const HudState& state, Vec2 window_size);

}  // namespace dealership
