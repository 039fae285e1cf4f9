/*
 * Turns player actions into InputEvent records and hands them over in batches. The builders set
 * the fields their kind uses and leave the rest at their defaults; the queue then collects events
 * until take_all empties it. queued_hold looks only at events still waiting, so it no longer sees
 * a hold once take_all has run.
 */
#include "platform/input_queue.h"

#include <algorithm>
#include <utility>

namespace dealership {

namespace {

InputEvent named(InputKind kind, std::string name, ObjectId target = {}) {
  InputEvent e;
  e.kind = kind;
  e.target = target;
  e.name = std::move(name);
  return e;
}

}  // namespace

InputEvent press_event(ObjectId target, std::string path) {
  return named(InputKind::Press, std::move(path), target);
}

InputEvent hold_event(ObjectId target, std::string path, bool down) {
  InputEvent e = named(InputKind::Hold, std::move(path), target);
  e.down = down;
  return e;
}

InputEvent slide_event(ObjectId target, std::string path, float value) {
  InputEvent e = named(InputKind::Slide, std::move(path), target);
  e.value = value;
  return e;
}

InputEvent type_event(ObjectId target, std::string path, std::string text) {
  InputEvent e = named(InputKind::Type, std::move(path), target);
  e.text = std::move(text);
  return e;
}

InputEvent edit_event(ObjectId target, std::string path, std::string text) {
  InputEvent e = named(InputKind::Edit, std::move(path), target);
  e.text = std::move(text);
  return e;
}

InputEvent toggle_event(ObjectId target, std::string path, bool on) {
  InputEvent e = named(InputKind::Toggle, std::move(path), target);
  e.down = on;
  return e;
}

InputEvent named_event(std::string name, bool down) {
  InputEvent e = named(InputKind::Named, std::move(name));
  e.down = down;
  return e;
}

InputEvent axis_event(std::string name, float value) {
  InputEvent e = named(InputKind::Axis, std::move(name));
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
  // The exchange leaves the queue empty before the batch is returned, so an event pushed while the
  // caller works through it waits for the next call.
  std::vector<InputEvent> taken = std::exchange(events_, {});
  // The partition must be stable: click A, Pause, click B, Focus comes out as Pause, Focus, A, B,
  // while an unstable one could swap a button's down and up.
  std::ranges::stable_partition(taken, [](const InputEvent& e) { return e.kind == InputKind::Notice; });
  return taken;
}

std::optional<bool> InputQueue::queued_hold(ObjectId target) const {
  // Searches newest first, so down then up gives false; that differs from nullopt, which means no
  // hold of this button is waiting.
  for (auto it = events_.rbegin(); it != events_.rend(); ++it) {
    if (it->kind == InputKind::Hold && it->target == target) return it->down;
  }
  return std::nullopt;
}

}  // namespace dealership
