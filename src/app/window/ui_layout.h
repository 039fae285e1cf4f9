// Where interface widgets land in the window: canvas order, scale and rects.
//
// Offers: canvases in drawing order, an object's children in drawing order (by their
// RectTransform layer, ties in tree order), whether a panel above the HUD layer is
// shown, how a canvas's reference layout fits the window
// (one uniform scale and the layout's rect, centred), a child's rect from its parent's,
// and a scroll view's row offset.
// Fitting: the layout is scaled uniformly by the smaller of the width and height ratios
// and centred, so all of it is in view and a window of the reference shape shows it
// edge to edge. Rects are absolute (no anchors): a larger scale would cut panels off
// the window, so both of the canvas's match modes fit alike.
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
// A layout of `reference` pixels fitted to a window of `window_size` pixels; no
// reference size, or a window of no size, fits at scale 1 from the top-left.
UiScale fit_layout(Vec2 reference, Vec2 window_size);
// The canvas's fit (fit_layout of its reference size).
UiScale canvas_scale(const Canvas& canvas, Vec2 window_size);
UiRect child_rect(const UiRect& parent, const RectTransform& rect, const UiScale& scale);
// How far (window pixels, >= 0) the rows of a scroll view move up: its content is
// taller than the view by `overflow`, and vertical_position 1 shows the top.
float scroll_offset(const ScrollView& view, float overflow);

}  // namespace dealership
