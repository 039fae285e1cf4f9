// Where interface widgets land in the window: canvas order, scale and rects.
//
// Offers: canvases in drawing order, an object's children in drawing order (by their
// RectTransform layer, ties in tree order), whether a panel above the HUD layer is
// shown, how a canvas's reference layout fits the window
// (one uniform scale and the layout's rect, centred), a child's rect from its parent's,
// and a scroll view's row offset.
// Fitting, by the canvas's match mode (rects are absolute, so the layout is always
// scaled uniformly and centred; a window of the reference shape shows it edge to edge):
//   Expand              the smaller of the width and height ratios: all of it in view.
//   MatchWidthOrHeight  the ratios blended in log space by `match` (0 width, 1 height):
//                       2^lerp(log2 rw, log2 rh, match): at 0.5 a window twice as wide
//                       and half as tall keeps scale 1 (a plain average would give 1.25).
// Does not offer: drawing (ui_panels.h), anchors, or layout solving beyond absolute rects.
#pragma once

#include <vector>

#include "platform/math.h"

namespace dealership {

class World;
class Canvas;
class GameObject;
class RectTransform;
class ScrollView;

struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;   // window pixels, from the top-left
  bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
};

struct UiScale {
  float factor = 1;     // window pixels per reference pixel, both axes and text
  UiRect canvas;        // where the reference layout lands in the window
};

// Shown canvases, lowest sort order first (drawn first); ties in creation order.
std::vector<Canvas*> canvases_in_order(const World& world);
// The children of `parent`, bottom first: a higher RectTransform layer over a lower one,
// siblings of one layer in tree order; children that are gone are left out.
std::vector<GameObject*> children_in_drawing_order(World& world, const GameObject& parent);
// True while a shown canvas has a shown child above layer 0 (a sheet, an alert): the
// window's key hints, under every panel, then stand aside.
bool panel_above_hud_shown(World& world);
// The canvas's fit to a window of `window_size` pixels; a canvas with no reference
// size, or a window of no size, fits at scale 1 from the top-left.
UiScale canvas_scale(const Canvas& canvas, Vec2 window_size);
UiRect child_rect(const UiRect& parent, const RectTransform& rect, const UiScale& scale);
// How far (window pixels, >= 0) the rows of a scroll view move up: its content is
// taller than the view by `overflow`, and vertical_position 1 shows the top.
float scroll_offset(const ScrollView& view, float overflow);

}  // namespace dealership
