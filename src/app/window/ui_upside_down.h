// The interface's finished draw lists turned upside down, for a frame composed in an
// upside-down target (composed_frame.h): each vertex and each clip rect mirrored about
// the middle row of the display, so ImGui's renderer draws the same picture, rows from
// the top.
//
// Offers: turn_upside_down() (between ImGui::Render and the renderer's draw; the draw
// lists are rebuilt each frame, so nothing has to be turned back).
// Does not offer: drawing.
#pragma once

struct ImDrawData;

namespace dealership {

void turn_upside_down(ImDrawData& data);

}  // namespace dealership
