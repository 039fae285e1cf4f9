#include "platform/input_queue.h"

#include <algorithm>
#include <utility>

namespace dealership {

namespace {

InputEvent widget_event(InputKind kind, ObjectId target, std::string path) {
  InputEvent e;
  e.kind = kind;
  e.target = target;
  e.name = std::move(path);
  return e;
}

}  // namespace

InputEvent press_event(ObjectId target, std::string path) {
  return widget_event(InputKind::Press, target, std::move(path));
}

InputEvent hold_event(ObjectId target, std::string path, bool down) {
  InputEvent e = widget_event(InputKind::Hold, target, std::move(path));
  e.down = down;
  return e;
}

InputEvent slide_event(ObjectId target, std::string path, float value) {
  InputEvent e = widget_event(InputKind::Slide, target, std::move(path));
  e.value = value;
  return e;
}

InputEvent type_event(ObjectId target, std::string path, std::string text) {
  InputEvent e = widget_event(InputKind::Type, target, std::move(path));
  e.text = std::move(text);
  return e;
}

InputEvent toggle_event(ObjectId target, std::string path, bool on) {
  InputEvent e = widget_event(InputKind::Toggle, target, std::move(path));
  e.down = on;
  return e;
}

InputEvent named_event(std::string name, bool down) {
  InputEvent e;
  e.kind = InputKind::Named;
  e.name = std::move(name);
  e.down = down;
  return e;
}

InputEvent axis_event(std::string name, float value) {
  InputEvent e;
  e.kind = InputKind::Axis;
  e.name = std::move(name);
  e.value = value;
  return e;
}

InputEvent heading_event(float degrees) {
  InputEvent e;
  e.kind = InputKind::Heading;
  e.value = degrees;
  return e;
}

InputEvent notice_event(Notice notice) {
  InputEvent e;
  e.kind = InputKind::Notice;
  e.notice = notice;
  return e;
}

std::vector<InputEvent> InputQueue::take_all() {
  std::vector<InputEvent> taken = std::exchange(events_, {});
  std::ranges::stable_partition(taken, [](const InputEvent& e) { return e.kind == InputKind::Notice; });
  return taken;
}

std::optional<bool> InputQueue::queued_hold(ObjectId target) const {
  for (auto it = events_.rbegin(); it != events_.rend(); ++it) {
    if (it->kind == InputKind::Hold && it->target == target) return it->down;
  }
  return std::nullopt;
}

}  // namespace dealership
