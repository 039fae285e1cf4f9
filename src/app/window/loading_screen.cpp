/*
 * Paints a full-window waiting screen from the scene's name, the window's size and a clock. It
 * keeps no state between calls, so the bar moves only if the caller draws again with a later time.
 * Every size follows from the text height, which follows from the window's height.
 */
#include "app/window/loading_screen.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "app/window/ui_shapes.h"
#include "app/window/ui_theme.h"

namespace dealership {
namespace {

constexpr const char* kGameTitle = "Used Car Dealership";
// Scene names are matched letter for letter; a scene not listed here gets the general line.
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> kLoadingCaptions{{
    {"Town", "Opening the town…"},
    {"MainMenue", "Back to the main menu…"},
}};
constexpr float kBarShare = 0.36f;       // of the window's width
constexpr float kRunnerShare = 0.3f;     // of the bar: the bright part that runs along it
constexpr double kRunSeconds = 1.4;      // one pass of the runner

// Centred text of `size` pixels with its top at `y`.
void centred_text(ImDrawList* draw, float size, float y, float window_w, std::uint32_t colour, const char* text) {
  // Measured at the size it is drawn, without wrapping. Text wider than the window starts left of
  // it and is cut equally at both ends.
  ImFont* font = ImGui::GetFont();
  const float w = font->CalcTextSizeA(size, FLT_MAX, 0.0f, text).x;
  draw->AddText(font, size, ImVec2((window_w - w) * 0.5f, y), colour, text);
}

}  // namespace

std::string_view loading_caption(std::string_view scene) {
  for (const auto& [name, caption] : kLoadingCaptions) {
    if (name == scene) return caption;
  }
  return "Loading…";
}

void draw_loading_screen(std::string_view scene, Vec2 window, double seconds) {
  // The foreground list lies over every ImGui window and needs none of its own.
  ImDrawList* draw = ImGui::GetForegroundDrawList();
  draw->AddRectFilledMultiColor(ImVec2(0, 0), ImVec2(window.x, window.y), ui_theme::rgba(22, 28, 42),
                                ui_theme::rgba(22, 28, 42), ui_theme::rgba(8, 10, 16), ui_theme::rgba(8, 10, 16));
  const float text = ui_theme::text_pixels(window.y);
  const float title = text * 2.4f;
  // With 20-pixel text in a window 720 high, the title is 48 pixels and starts at 292.8, the
  // caption at 357.6 and the bar at 401.6.
  const float top = window.y * 0.5f - title * 1.4f;
  ui_shapes::icon(draw, ui_theme::ThemeIcon::Coin, ImVec2(window.x * 0.5f, top - title * 0.7f), title * 0.45f);
  centred_text(draw, title, top, window.x, ui_theme::kText, kGameTitle);
  // Copied into a string because a string_view does not promise the closing zero that c_str()
  // gives.
  const std::string caption(loading_caption(scene));
  centred_text(draw, text, top + title * 1.35f, window.x, ui_theme::kTextDim, caption.c_str());
  // The bar: a track and a bright runner that goes along it while the window waits.
  const float bar_w = std::max(window.x * kBarShare, text * 10.0f);
  const float bar_h = std::max(text * 0.45f, 4.0f);
  const ImVec2 a((window.x - bar_w) * 0.5f, top + title * 1.35f + text * 2.2f);
  const ImVec2 b(a.x + bar_w, a.y + bar_h);
  draw->AddRectFilled(a, b, ui_theme::kTrack, bar_h * 0.5f);
  // Runs from 0 up to just under 1, then starts over: 2.1 seconds gives 0.5. Negative times count
  // as 0, since fmod keeps the sign and the runner would leave the track.
  const double phase = std::fmod(std::max(seconds, 0.0), kRunSeconds) / kRunSeconds;
  const float runner = bar_w * kRunnerShare;
  // The runner travels the bar less its own length, so it stays on the track: in a 400-pixel bar
  // it is 120 long and at phase 0.5 covers 140 to 260.
  const float from = a.x + static_cast<float>(phase) * (bar_w - runner);
  draw->AddRectFilled(ImVec2(from, a.y), ImVec2(from + runner, b.y), ui_theme::kAccent, bar_h * 0.5f);
}

}  // namespace dealership
