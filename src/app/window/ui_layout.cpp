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

UiScale canvas_scale(const Canvas& canvas, Vec2 window_size) {
  UiScale s;
  s.x = canvas.reference_width > 0 ? window_size.x / canvas.reference_width : 1.0f;
  s.y = canvas.reference_height > 0 ? window_size.y / canvas.reference_height : 1.0f;
  s.text = std::min(s.x, s.y);
  return s;
}

UiRect child_rect(const UiRect& parent, const RectTransform& rect, const UiScale& scale) {
  return UiRect{parent.x + rect.x * scale.x, parent.y + rect.y * scale.y, rect.width * scale.x,
                rect.height * scale.y};
}

float scroll_offset(const ScrollView& view, float overflow) {
  return std::max(overflow, 0.0f) * (1.0f - std::clamp(view.vertical_position, 0.0f, 1.0f));
}

}  // namespace dealership
