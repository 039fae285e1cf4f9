#include "app/window/ui_layout.h"

#include <algorithm>
#include <cmath>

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
  const auto layer = [](const GameObject* o) {
    const RectTransform* rect = o->get_component<RectTransform>();
    return rect ? rect->layer : 0;
  };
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

UiScale canvas_scale(const Canvas& canvas, Vec2 window_size) {
  const Vec2 reference(canvas.reference_width, canvas.reference_height);
  if (!(reference.x > 0 && reference.y > 0 && window_size.x > 0 && window_size.y > 0)) {
    return UiScale{1, UiRect{0, 0, std::max(reference.x, 0.0f), std::max(reference.y, 0.0f)}};
  }
  const float wide = window_size.x / reference.x;
  const float tall = window_size.y / reference.y;
  float factor = std::min(wide, tall);
  if (canvas.match_mode == Canvas::ScreenMatch::MatchWidthOrHeight) {
    const float blend = std::isfinite(canvas.match) ? std::clamp(canvas.match, 0.0f, 1.0f) : 0.5f;
    factor = std::exp2(std::lerp(std::log2(wide), std::log2(tall), blend));
  }
  const Vec2 size = reference * factor;
  return UiScale{factor, UiRect{(window_size.x - size.x) * 0.5f, (window_size.y - size.y) * 0.5f, size.x, size.y}};
}

UiRect child_rect(const UiRect& parent, const RectTransform& rect, const UiScale& scale) {
  return UiRect{parent.x + rect.x * scale.factor, parent.y + rect.y * scale.factor, rect.width * scale.factor,
                rect.height * scale.factor};
}

float scroll_offset(const ScrollView& view, float overflow) {
  return std::max(overflow, 0.0f) * (1.0f - std::clamp(view.vertical_position, 0.0f, 1.0f));
}

}  // namespace dealership
