// The keyboard and pad bindings drawn as a table on the settings' controls pages, in
// the empty place the game leaves for them (an object named kControlsListPlace), beside
// the touch, wheel and tilt modes the game keeps.
// Does not offer: changing bindings (input_bindings.h holds them).
#pragma once

#include <string_view>

#include "app/window/ui_layout.h"

struct ImDrawList;
struct ImFont;

namespace dealership {

inline constexpr std::string_view kControlsListPlace = "DesktopControls";

// The table over `rect` (window pixels); `scale` is the canvas's text scale.
void draw_controls_list(ImDrawList* draw, ImFont* font, const UiRect& rect, float scale);

}  // namespace dealership
