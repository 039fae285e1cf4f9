#include "app/window/hud.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "app/window/input_bindings.h"
#include "app/window/ui_flat_fill.h"
#include "app/window/ui_layout.h"
#include "app/window/ui_shapes.h"
#include "app/window/ui_theme.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/packages/minimap/map_route.h"
#include "platform/packages/minimap/minimap.h"
#include "platform/scene/world.h"
#include "platform/services/adverts.h"

namespace dealership {
namespace {

// Reference pixels (a 1280x720 layout, scaled with the interface's fit).
constexpr float kMapSize = 170.0f;
constexpr float kMapSpan = 120.0f;     // metres across the map
constexpr float kMargin = 12.0f;
// The key hints' strip: under the balances, right of the offer badge, left of the
// right-hand action column.
constexpr float kHintsLeft = 110.0f, kHintsTop = 54.0f, kHintsRightGap = 200.0f;
constexpr int kHintRows = 3;             // rows the strip may take before its text shrinks
constexpr float kHintRowPitch = 1.9f;    // a row's height, in text sizes
constexpr float kHintShrink = 0.92f;     // the text's step down when the hints do not fit
constexpr float kSmallestHint = 7.0f;    // pixels: below this they take more rows instead

float hint_pixels(const UiScale& fit) { return ui_theme::text_pixels(fit.canvas.height) * 0.8f; }

// The corner map's square at the fitted layout's bottom-right corner.
UiRect map_rect(const UiScale& fit) {
  const float size = kMapSize * fit.factor, margin = kMargin * fit.factor;
  return UiRect{fit.canvas.x + fit.canvas.width - size - margin, fit.canvas.y + fit.canvas.height - size - margin,
                size, size};
}

// Every hint, a key cap and its action, placed in rows of `size` pixels from the area's
// top-left; empty when one is wider than the area or it takes more than `max_rows`.
std::vector<PlacedHint> place_hints(const std::vector<ControlLine>& lines, const UiRect& area, float size,
                                    int max_rows) {
  ImFont* font = ImGui::GetFont();
  std::vector<PlacedHint> placed;
  const float left = area.x + size * 0.6f;
  const float right = area.x + area.width - size * 0.6f;   // the row's backing pads each end
  float x = left;
  int row = 0;
  for (const ControlLine& line : lines) {
    if (line.keys.empty()) continue;
    const std::string action(line.action);
    const float cap = ui_shapes::key_cap_width(font, size, line.keys.front().c_str());
    const float width = cap + size * 0.4f + font->CalcTextSizeA(size, FLT_MAX, 0.0f, action.c_str()).x;
    if (x + width > right && x > left) {
      x = left;
      ++row;
    }
    if (row >= max_rows || left + width > right) return {};
    placed.push_back({line.keys.front(), action,
                      UiRect{x, area.y + static_cast<float>(row) * size * kHintRowPitch, width, size * kHintRowPitch},
                      cap});
    x += width + size * 1.1f;
  }
  return placed;
}

// The hints in a strip of rows under the balances; each row has its own backing. The
// backings and key caps go first, in one flat run, then every word over them.
void draw_hints(const HintsLayout& layout, FlatRun& run) {
  if (layout.hints.empty()) return;
  ImDrawList* bg = ImGui::GetBackgroundDrawList();
  ImFont* font = ImGui::GetFont();
  const float size = layout.text_pixels;
  const auto cap_at = [&](const UiRect& r) { return ImVec2(r.x, r.y + (r.height - size * 1.35f) * 0.5f); };
  run.shapes(bg);
  for (const UiRect& row : layout.rows) {
    bg->AddRectFilled(ImVec2(row.x, row.y), ImVec2(row.x + row.width, row.y + row.height), ui_theme::kStrip,
                      ui_theme::rounding(row.height));
  }
  for (const PlacedHint& hint : layout.hints) ui_shapes::key_cap_face(bg, size, cap_at(hint.rect), hint.cap_width);
  run.textured();
  for (const PlacedHint& hint : layout.hints) {
    const UiRect& r = hint.rect;
    ui_shapes::key_cap_label(bg, font, size, cap_at(r), hint.cap_width, hint.key.c_str());
    bg->AddText(font, size, ImVec2(r.x + hint.cap_width + size * 0.4f, r.y + (r.height - size) * 0.5f),
                ui_theme::kText, hint.action.c_str());
  }
}

// The driven car's speed over the corner map, large enough to read at a glance.
void draw_speed(float kmh, const UiScale& fit, FlatRun& run) {
  ImDrawList* bg = ImGui::GetBackgroundDrawList();
  ImFont* font = ImGui::GetFont();
  const float big = ui_theme::text_pixels(fit.canvas.height) * 2.0f;
  const float small = ui_theme::text_pixels(fit.canvas.height) * 0.8f;
  char number[16];
  std::snprintf(number, sizeof number, "%.0f", std::abs(kmh));
  const UiRect map = map_rect(fit);
  const ImVec2 b(map.x + map.width, map.y - kMargin * fit.factor);
  const ImVec2 a(map.x, b.y - big * 1.3f);
  run.shapes(bg);
  ui_shapes::box(bg, a, b, ui_theme::kStrip, false);
  run.textured();
  const float unit_w = font->CalcTextSizeA(small, FLT_MAX, 0.0f, "km/h").x;
  const float num_w = font->CalcTextSizeA(big, FLT_MAX, 0.0f, number).x;
  const float left = a.x + (map.width - num_w - unit_w - small * 0.4f) * 0.5f;
  bg->AddText(font, big, ImVec2(left, a.y + big * 0.12f), ui_theme::kText, number);
  bg->AddText(font, small, ImVec2(left + num_w + small * 0.4f, a.y + big * 0.12f + big - small * 1.25f),
              ui_theme::kTextDim, "km/h");
}

void draw_pause_notice(Vec2 window) {
  ImDrawList* fg = ImGui::GetForegroundDrawList();
  fg->AddRectFilled(ImVec2(0, 0), ImVec2(window.x, window.y), IM_COL32(0, 0, 0, 90));
  const char* text = "Paused - click the window to go on";
  const ImVec2 extent = ImGui::CalcTextSize(text);
  fg->AddText(ImVec2((window.x - extent.x) * 0.5f, (window.y - extent.y) * 0.5f), IM_COL32_WHITE, text);
}

void draw_advert(Adverts& adverts, Vec2 window) {
  ImGui::SetNextWindowPos(ImVec2(window.x * 0.5f, window.y * 0.5f), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
  ImGui::SetNextWindowSize(ImVec2(360, 160));
  ImGui::Begin("Advert", nullptr, ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize |
                                      ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove);
  ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
  ImGui::TextUnformatted("An advert is showing.");
  char line[64];
  std::snprintf(line, sizeof line, "Reward in %.0f s", std::ceil(adverts.seconds_left()));
  ImGui::TextUnformatted(line);
  if (ImGui::Button("Close (no reward)")) adverts.cancel();
  ImGui::End();
}

ImU32 to_u32(Vec4 c, float alpha) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, alpha)); }

void draw_map(const World& world, const HudState& state, const SceneDrawing& scene, const UiScale& fit, FlatRun& run) {
  ImDrawList* bg = ImGui::GetBackgroundDrawList();
  run.shapes(bg);
  // Bottom-right: game panels mostly sit at the top and the sides.
  const UiRect map = map_rect(fit);
  const ImVec2 a(map.x, map.y), b(map.x + map.width, map.y + map.height);
  const ImVec2 centre((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
  bg->AddRectFilled(a, b, IM_COL32(20, 30, 20, 170), 6.0f * fit.factor);
  bg->PushClipRect(a, b, true);
  const float yaw = glm::radians(state.map_heading);
  const float px_per_m = map.width / kMapSpan;
  // Each shape as its footprint: the unit square's corners through its model matrix.
  const auto to_map = [&](Vec3 world_point) {
    const Vec3 p = world_point - state.map_centre;
    // Turn so that the camera's forward points up on the map.
    const float right = p.x * std::cos(yaw) - p.z * std::sin(yaw);
    const float ahead = p.x * std::sin(yaw) + p.z * std::cos(yaw);
    return ImVec2(centre.x + right * px_per_m, centre.y - ahead * px_per_m);
  };
  // Only the footprints that reach into the map, without the soft edge: the town's
  // hundreds of shapes were most of the interface's triangles, each edge fringed.
  const ImDrawListFlags flags = bg->Flags;
  bg->Flags &= ~ImDrawListFlags_AntiAliasedFill;
  for (const DrawShape& shape : scene.shapes) {
    const ImVec2 c0 = to_map(Vec3(shape.transform * Vec4(-0.5f, 0, -0.5f, 1)));
    const ImVec2 c1 = to_map(Vec3(shape.transform * Vec4(0.5f, 0, -0.5f, 1)));
    const ImVec2 c2 = to_map(Vec3(shape.transform * Vec4(0.5f, 0, 0.5f, 1)));
    const ImVec2 c3 = to_map(Vec3(shape.transform * Vec4(-0.5f, 0, 0.5f, 1)));
    const auto [low_x, high_x] = std::minmax({c0.x, c1.x, c2.x, c3.x});
    const auto [low_y, high_y] = std::minmax({c0.y, c1.y, c2.y, c3.y});
    if (high_x < a.x || low_x > b.x || high_y < a.y || low_y > b.y) continue;
    bg->AddQuadFilled(c0, c1, c2, c3, to_u32(shape.color, 0.9f));
  }
  bg->Flags = flags;
  // The route over the footprints, the markers over the route.
  for (const MapRoute* route : world.find_components<MapRoute>()) {
    if (!route->enabled() || route->points().size() < 2) continue;
    std::vector<ImVec2> line;
    line.reserve(route->points().size());
    for (const Vec3& p : route->points()) line.push_back(to_map(p));
    bg->AddPolyline(line.data(), static_cast<int>(line.size()), kRouteLineColor, ImDrawFlags_None, 3.0f);
  }
  const float dot = 4.5f * fit.factor;
  for (const MapMarker& marker : scene.markers) {
    const ImVec2 at = to_map(marker.position);
    if (at.x + dot < a.x || at.x - dot > b.x || at.y + dot < a.y || at.y - dot > b.y) continue;
    bg->AddCircleFilled(at, dot, to_u32(marker.color, 1.0f), 10);
    bg->AddCircle(at, dot, IM_COL32(0, 0, 0, 200), 10, 1.2f);
  }
  const float f = fit.factor;
  bg->AddTriangleFilled(ImVec2(centre.x, centre.y - 6 * f), ImVec2(centre.x - 4 * f, centre.y + 4 * f),
                        ImVec2(centre.x + 4 * f, centre.y + 4 * f), IM_COL32(255, 230, 60, 255));
  bg->PopClipRect();
}

// Cheap, repeatable scatter: particle i's fixed place in 0..1.
float scatter(std::uint32_t i, std::uint32_t salt) {
  std::uint32_t h = i * 2654435761u ^ salt * 40503u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return static_cast<float>(h & 0xffffu) / 65535.0f;
}

// Screen-space particles: streaks falling fast, flakes drifting down and sideways.
void draw_weather(const HudState& state, Vec2 window, FlatRun& run) {
  ImDrawList* bg = ImGui::GetBackgroundDrawList();
  run.shapes(bg);
  const float t = static_cast<float>(state.frame) / 60.0f;
  const auto drops = static_cast<std::uint32_t>(std::clamp(state.rain, 0.0f, 1.0f) * 400.0f);
  for (std::uint32_t i = 0; i < drops; ++i) {
    const float x = scatter(i, 1) * window.x;
    const float y = std::fmod(scatter(i, 2) * window.y + t * (900.0f + 300.0f * scatter(i, 3)), window.y + 40.0f) - 20.0f;
    bg->AddLine(ImVec2(x, y), ImVec2(x - 3.0f, y + 16.0f), IM_COL32(190, 205, 230, 120), 1.2f);
  }
  const auto flakes = static_cast<std::uint32_t>(std::clamp(state.snow, 0.0f, 1.0f) * 300.0f);
  for (std::uint32_t i = 0; i < flakes; ++i) {
    const float sway = std::sin(t * 1.5f + scatter(i, 4) * 6.28f) * 12.0f;
    const float x = scatter(i, 5) * window.x + sway;
    const float y = std::fmod(scatter(i, 6) * window.y + t * (60.0f + 50.0f * scatter(i, 7)), window.y + 10.0f) - 5.0f;
    bg->AddCircleFilled(ImVec2(x, y), 1.5f + 2.0f * scatter(i, 8), IM_COL32(250, 250, 255, 210), 6);
  }
}

}  // namespace

UiScale overlay_fit(const World& world, Vec2 window) {
  const std::vector<Canvas*> canvases = canvases_in_order(world);
  return canvases.empty() ? fit_layout(Vec2(ui_theme::kReferenceWidth, ui_theme::kReferenceHeight), window)
                          : canvas_scale(*canvases.front(), window);
}

UiRect hints_area(const UiScale& fit) {
  const float f = fit.factor;
  return UiRect{fit.canvas.x + kHintsLeft * f, fit.canvas.y + kHintsTop * f,
                fit.canvas.width - (kHintsLeft + kHintsRightGap) * f, hint_pixels(fit) * kHintRowPitch * kHintRows};
}

HintsLayout layout_hints(const UiScale& fit) {
  std::vector<ControlLine> lines = control_lines();
  for (ControlLine& line : window_control_lines()) lines.push_back(std::move(line));
  const UiRect area = hints_area(fit);
  // Every action shows: the text shrinks until they fit the rows, and only when it
  // would be too small to read do they take more rows.
  HintsLayout layout;
  for (float size = hint_pixels(fit); layout.hints.empty(); size *= kHintShrink) {
    const bool smallest = size * kHintShrink < kSmallestHint;
    layout.text_pixels = size;
    layout.hints = place_hints(lines, area, size, smallest ? std::numeric_limits<int>::max() : kHintRows);
    if (smallest && layout.hints.empty()) return {};   // a window too narrow for one hint
  }
  for (const PlacedHint& hint : layout.hints) {
    const float pad = layout.text_pixels * 0.6f;
    if (layout.rows.empty() || layout.rows.back().y != hint.rect.y) {
      layout.rows.push_back(UiRect{hint.rect.x - pad, hint.rect.y, 0, hint.rect.height});
    }
    UiRect& row = layout.rows.back();
    row.width = hint.rect.x + hint.rect.width + pad - row.x;
  }
  return layout;
}

const HintsLayout& KeptHints::for_fit(const UiScale& at) {
  const auto same = [](const UiScale& a, const UiScale& b) {
    return a.factor == b.factor && a.canvas.x == b.canvas.x && a.canvas.y == b.canvas.y &&
           a.canvas.width == b.canvas.width && a.canvas.height == b.canvas.height;
  };
  if (!fit || !same(*fit, at)) {
    layout = layout_hints(at);
    fit = at;
  }
  return layout;
}

std::optional<float> driven_speed(const GameObject* character) {
  for (const GameObject* up = character ? character->parent_object() : nullptr; up; up = up->parent_object()) {
    if (up->tag != "Cars") continue;
    if (const CarController* car = up->get_component<CarController>()) return car->speed();
    return std::nullopt;
  }
  return std::nullopt;
}

void draw_under_panels(World& world, const HudState& state, const SceneDrawing& scene, Vec2 window) {
  FlatRun run(state.flat_fill);
  if (state.rain > 0.0f || state.snow > 0.0f) draw_weather(state, window, run);
  if (!state.has_world) return;
  // The game hides its corner map at times (getting in, a tow); a scene without one keeps it.
  const MiniMap* map = world.find_component<MiniMap>();
  const GameObject* corner = map ? world.find(map->small_map) : nullptr;
  // The overlays sit in the interface's fitted layout, so they scale and stay clear of
  // its panels whatever the window's shape.
  const UiScale fit = overlay_fit(world, window);
  if (!map || (corner && corner->active_in_hierarchy())) draw_map(world, state, scene, fit, run);
  // The hints are for walking and driving: under every panel, and gone while a sheet or
  // an alert is open rather than showing through beside it.
  if (state.show_hints && !panel_above_hud_shown(world)) {
    draw_hints(state.kept_hints != nullptr ? state.kept_hints->for_fit(fit) : layout_hints(fit), run);
  }
  if (const std::optional<float> kmh = driven_speed(state.character)) draw_speed(*kmh, fit, run);
  run.textured();
  char fps[32];
  std::snprintf(fps, sizeof fps, "%.0f fps", state.fps);
  // Inside the map's top edge: out of the way of every panel.
  const UiRect map_at = map_rect(fit);
  ImGui::GetBackgroundDrawList()->AddText(ImGui::GetFont(), ui_theme::text_pixels(fit.canvas.height) * 0.7f,
                                          ImVec2(map_at.x + 6 * fit.factor, map_at.y + 4 * fit.factor),
                                          ui_theme::kTextDim, fps);
}

void draw_over_panels(World& world, const HudState& state, Vec2 window) {
  if (world.adverts().showing()) draw_advert(world.adverts(), window);
  if (state.focus_lost) draw_pause_notice(window);
}

}  // namespace dealership
