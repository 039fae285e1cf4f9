// The screen the window shows while a scene is built: the game's name, what is being
// opened, and a bar that runs along while it waits, in the interface's theme. The World
// keeps a load it was asked for until the next frame (World::set_scene_loads_wait), so
// this is drawn and shown before the build blocks the window.
//
// Offers: loading_caption (the line under the title for a scene), draw_loading_screen.
// Does not offer: real progress (a scene is built in one step).
#pragma once

#include <string_view>

#include "platform/math.h"

namespace dealership {

// "Opening the town…" for the town, "Back to the main menu…" for the menu, else "Loading…".
std::string_view loading_caption(std::string_view scene);

// Between ImGui::NewFrame and ImGui::Render, over the whole window: the themed ground,
// the title, the caption for `scene` and a bar whose bright part moves with `seconds`.
void draw_loading_screen(std::string_view scene, Vec2 window_size, double seconds);

}  // namespace dealership
