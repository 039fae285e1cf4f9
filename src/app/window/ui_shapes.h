// The theme's shapes, drawn into an ImGui draw list: rounded panels and buttons, fill
// bars, chat bubbles with a tail, the offer badge, the coin and diamond icons and key
// caps. Every colour comes from the caller or the palette (ui_theme.h).
// Does not offer: text layout beyond one line, input.
#pragma once

#include <imgui.h>

#include <cstdint>

#include "app/window/ui_theme.h"

namespace dealership::ui_shapes {

// A rounded box with a faint edge; `lit` adds the lighter upper half a button has.
void box(ImDrawList* draw, ImVec2 a, ImVec2 b, ImU32 fill, bool lit);
// A rounded track and its filled part from the left (fill 0..1).
void fill_bar(ImDrawList* draw, ImVec2 a, ImVec2 b, float fill, ImU32 color);
// A speech bubble over a..b whose tail points down from its right or left corner.
void bubble(ImDrawList* draw, ImVec2 a, ImVec2 b, ImU32 fill, bool tail_right);
// A round badge with a serrated rim, as a price sticker.
void badge(ImDrawList* draw, ImVec2 a, ImVec2 b);
void icon(ImDrawList* draw, ui_theme::ThemeIcon which, ImVec2 centre, float radius);
// A key cap for `label` at `text_size`: its width, its face (a shape, ui_flat_fill.h)
// and its label over the face.
float key_cap_width(ImFont* font, float text_size, const char* label);
void key_cap_face(ImDrawList* draw, float text_size, ImVec2 at, float width);
void key_cap_label(ImDrawList* draw, ImFont* font, float text_size, ImVec2 at, float width, const char* label);

}  // namespace dealership::ui_shapes
