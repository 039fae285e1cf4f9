/*
 * Turns the scene's canvases and absolute rects into window pixels and a back-to-front order. A
 * caller takes the canvases in order, fits each with canvas_scale, then walks down the tree,
 * handing each object's rect to child_rect as the next parent. Nothing is kept between calls, so a
 * changed layer shows on the next one.
 */
#include "app/window/ui_layout.h"

#include <algorithm>

#include "platform/scene/world.h"
#include "platform/ui/widgets.h"

namespace dealership {

std::vector<Canvas*> canvases_in_order(const World& world) {
  std::vector<Canvas*> canvases = world.find_components<Canvas>();
  std::erase_if(canvases, [](Canvas* c) { return !c->is_active_and_enabled(); });
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sort_order < b->sort_order; });
  return canvases;
}

std::vector<GameObject*> children_in_drawing_order(World& world, const GameObject& parent) {
  std::vector<GameObject*> kids;
  for (ObjectId id : parent.children()) {
    if (GameObject* child = world.find(id)) kids.push_back(child);
  }
  // A child without a RectTransform counts as layer 0 and stays in the list, so callers test for
  // the transform themselves.
  const auto layer = [](const GameObject* o) {
    const RectTransform* rect = o->get_component<RectTransform>();
    return rect ? rect->layer : 0;
  };
  // Stability keeps tree order: layers 0, 1, 0 come out as first, third, second child.
  std::stable_sort(kids.begin(), kids.end(), [&](const GameObject* a, const GameObject* b) { return layer(a) < layer(b); });
  return kids;
}

bool panel_above_hud_shown(World& world) {
  for (const Canvas* canvas : canvases_in_order(world)) {
    for (ObjectId id : canvas->object().children()) {
      const GameObject* child = world.find(id);
      const RectTransform* rect = child ? child->get_component<RectTransform>() : nullptr;
      if (rect && rect->layer > 0 && child->active_in_hierarchy()) return true;
    }
  }
  return false;
}

UiScale fit_layout(Vec2 reference, Vec2 window_size) {
  // Written as a negation so that NaN sizes, which fail every comparison, land here too.
  if (!(reference.x > 0 && reference.y > 0 && window_size.x > 0 && window_size.y > 0)) {
    return UiScale{1, UiRect{0, 0, std::max(reference.x, 0.0f), std::max(reference.y, 0.0f)}};
  }
  // A 1920x1080 reference in a 1024x768 window: ratios 0.533 and 0.711, so 1024x576 with 96 pixels
  // above and below.
  const float factor = std::min(window_size.x / reference.x, window_size.y / reference.y);
  const Vec2 size = reference * factor;
  return UiScale{factor, UiRect{(window_size.x - size.x) * 0.5f, (window_size.y - size.y) * 0.5f, size.x, size.y}};
}

UiScale canvas_scale(const Canvas& canvas, Vec2 window_size) {
  // Both match modes fit the whole layout: its rects are absolute (no anchors), so a
  // blend of the ratios larger than the smaller one cut panels off a 4:3 window.
  return fit_layout(Vec2(canvas.reference_width, canvas.reference_height), window_size);
}

// The parent is already in window pixels; only the child's own numbers are scaled.
UiRect child_rect(const UiRect& parent, const RectTransform& rect, const UiScale& scale) {
  return UiRect{parent.x + rect.x * scale.factor, parent.y + rect.y * scale.factor, rect.width * scale.factor,
                rect.height * scale.factor};
}

// Overflow 200 at position 0.75 moves the rows up 50; content that fits never moves.
float scroll_offset(const ScrollView& view, float overflow) {
  return std::max(overflow, 0.0f) * (1.0f - std::clamp(view.vertical_position, 0.0f, 1.0f));
}

}  // namespace dealership
