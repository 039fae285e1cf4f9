// Where interface widgets land in the window: canvas order, scale and rects.
//
// Offers: canvases in drawing order, the scale from a canvas's reference size to the
// window, a child's rect from its parent's, and a scroll view's row offset.
// Does not offer: drawing (ui_panels.h), or layout solving beyond absolute rects.
#pragma once

#include <vector>

#include "platform/math.h"

namespace dealership {

class World;
class Canvas;
class RectTransform;
class ScrollView;

struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;   // window pixels, from the top-left
  bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
};

struct UiScale {
  float x = 1, y = 1;   // window pixels per reference pixel
  float text = 1;       // the smaller of the two, so text never overflows its rect
};

// Shown canvases, lowest sort order first (drawn first); ties in creation order.
std::vector<Canvas*> canvases_in_order(const World& world);
UiScale canvas_scale(const Canvas& canvas, Vec2 window_size);
UiRect child_rect(const UiRect& parent, const RectTransform& rect, const UiScale& scale);
// How far (window pixels, >= 0) the rows of a scroll view move up: its content is
// taller than the view by `overflow`, and vertical_position 1 shows the top.
float scroll_offset(const ScrollView& view, float overflow);

}  // namespace dealership
