/*
 * Keeps the latest state of each named button and axis, and answers press and release questions by
 * comparing a stored frame number with the caller's. Writers and readers must therefore count
 * frames alike: a change stamped 10 is an edge only to a query for 10.
 */
#include "platform/input.h"

namespace dealership {

void Input::set_down(std::string_view name, bool down, std::uint64_t frame) {
  auto it = buttons_.find(name);
  if (it == buttons_.end()) it = buttons_.emplace(std::string(name), Button{}).first;
  // A repeated state keeps its stamp and its claim, so a button fed down at 10 and again at 12 is
  // still one press, from frame 10.
  if (it->second.down == down) return;
  it->second.down = down;
  it->second.changed_frame = frame;
  it->second.press_taken = false;
}

void Input::set_axis(std::string_view name, float value) {
  auto it = axes_.find(name);
  if (it == axes_.end()) axes_.emplace(std::string(name), value);
  else it->second = value;
}

bool Input::is_down(std::string_view name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.down;
}

bool Input::went_down(std::string_view name, std::uint64_t frame) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.down && it->second.changed_frame == frame;
}

bool Input::went_up(std::string_view name, std::uint64_t frame) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && !it->second.down && it->second.changed_frame == frame;
}

bool Input::take_press(std::string_view name, std::uint64_t frame) {
  auto it = buttons_.find(name);
  if (it == buttons_.end() || !it->second.down || it->second.changed_frame != frame || it->second.press_taken) {
    return false;
  }
  it->second.press_taken = true;
  return true;
}

float Input::axis(std::string_view name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second;
}

// Only held buttons get the new stamp, so went_up does not fire for those already up; the view
// heading stays as it was.
void Input::release_all(std::uint64_t frame) {
  for (auto& [name, button] : buttons_) {
    if (button.down) {
      button.down = false;
      button.changed_frame = frame;
    }
  }
  axes_.clear();
}

}  // namespace dealership
