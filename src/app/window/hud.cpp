#include "app/window/hud.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/window/input_bindings.h"
#include "app/window/ui_layout.h"
#include "platform/packages/minimap/map_route.h"
#include "platform/packages/minimap/minimap.h"
#include "platform/scene/world.h"
#include "platform/services/adverts.h"

namespace dealership {
namespace {

constexpr float kMapSize = 170.0f;     // pixels
constexpr float kMapSpan = 120.0f;     // metres across the map
constexpr float kMargin = 12.0f;

void draw_hints(Vec2 window) {
  std::string lines = "F1 hide hints   F11 fullscreen   right mouse look   wheel zoom";
  for (const KeyBinding& b : key_bindings()) {
    if (!b.hint.empty()) lines += "\n" + std::string(b.hint);
  }
  ImDrawList* bg = ImGui::GetBackgroundDrawList();
  const ImVec2 extent = ImGui::CalcTextSize(lines.c_str());
  const ImVec2 at(kMargin, window.y - extent.y - kMargin);
  bg->AddRectFilled(ImVec2(at.x - 6, at.y - 6), ImVec2(at.x + extent.x + 6, at.y + extent.y + 6),
                    IM_COL32(0, 0, 0, 110), 4.0f);
  bg->AddText(at, IM_COL32(255, 255, 255, 220), lines.c_str());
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

void draw_map(const World& world, const HudState& state, const SceneDrawing& scene, Vec2 window) {
  ImDrawList* bg = ImGui::GetBackgroundDrawList();
  // Bottom-right: game panels mostly sit at the top and the sides.
  const ImVec2 a(window.x - kMapSize - kMargin, window.y - kMapSize - kMargin), b(window.x - kMargin, window.y - kMargin);
  const ImVec2 centre((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
  bg->AddRectFilled(a, b, IM_COL32(20, 30, 20, 170), 6.0f);
  bg->PushClipRect(a, b, true);
  const float yaw = glm::radians(state.map_heading);
  const float px_per_m = kMapSize / kMapSpan;
  // Each shape as its footprint: the unit square's corners through its model matrix.
  const auto to_map = [&](Vec3 world_point) {
    const Vec3 p = world_point - state.map_centre;
    // Turn so that the camera's forward points up on the map.
    const float right = p.x * std::cos(yaw) - p.z * std::sin(yaw);
    const float ahead = p.x * std::sin(yaw) + p.z * std::cos(yaw);
    return ImVec2(centre.x + right * px_per_m, centre.y - ahead * px_per_m);
  };
  for (const DrawShape& shape : scene.shapes) {
    const ImVec2 c0 = to_map(Vec3(shape.transform * Vec4(-0.5f, 0, -0.5f, 1)));
    const ImVec2 c1 = to_map(Vec3(shape.transform * Vec4(0.5f, 0, -0.5f, 1)));
    const ImVec2 c2 = to_map(Vec3(shape.transform * Vec4(0.5f, 0, 0.5f, 1)));
    const ImVec2 c3 = to_map(Vec3(shape.transform * Vec4(-0.5f, 0, 0.5f, 1)));
    bg->AddQuadFilled(c0, c1, c2, c3, to_u32(shape.color, 0.9f));
  }
  // The route over the footprints, the markers over the route.
  for (const MapRoute* route : world.find_components<MapRoute>()) {
    if (!route->enabled() || route->points().size() < 2) continue;
    std::vector<ImVec2> line;
    line.reserve(route->points().size());
    for (const Vec3& p : route->points()) line.push_back(to_map(p));
    bg->AddPolyline(line.data(), static_cast<int>(line.size()), kRouteLineColor, ImDrawFlags_None, 3.0f);
  }
  for (const MapMarker& marker : scene.markers) {
    const ImVec2 at = to_map(marker.position);
    bg->AddCircleFilled(at, 4.5f, to_u32(marker.color, 1.0f), 10);
    bg->AddCircle(at, 4.5f, IM_COL32(0, 0, 0, 200), 10, 1.2f);
  }
  bg->AddTriangleFilled(ImVec2(centre.x, centre.y - 6), ImVec2(centre.x - 4, centre.y + 4),
                        ImVec2(centre.x + 4, centre.y + 4), IM_COL32(255, 230, 60, 255));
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
void draw_weather(const HudState& state, Vec2 window) {
  ImDrawList* bg = ImGui::GetBackgroundDrawList();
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

void draw_under_panels(World& world, const HudState& state, const SceneDrawing& scene, Vec2 window) {
  if (state.rain > 0.0f || state.snow > 0.0f) draw_weather(state, window);
  if (!state.has_world) return;
  // The game hides its corner map at times (getting in, a tow); a scene without one keeps it.
  const MiniMap* map = world.find_component<MiniMap>();
  const GameObject* corner = map ? world.find(map->small_map) : nullptr;
  if (!map || (corner && corner->active_in_hierarchy())) draw_map(world, state, scene, window);
  // The hints are for walking and driving: under every panel, and gone while a sheet or
  // an alert is open rather than showing through beside it.
  if (state.show_hints && !panel_above_hud_shown(world)) draw_hints(window);
  char fps[32];
  std::snprintf(fps, sizeof fps, "%.0f fps", state.fps);
  ImGui::GetBackgroundDrawList()->AddText(ImVec2(window.x - kMapSize - kMargin, window.y - kMapSize - kMargin - 22),
                                          IM_COL32(255, 255, 255, 180), fps);
}

void draw_over_panels(World& world, const HudState& state, Vec2 window) {
  if (world.adverts().showing()) draw_advert(world.adverts(), window);
  if (state.focus_lost) draw_pause_notice(window);
}

}  // namespace dealership
