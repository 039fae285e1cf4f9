/*
 * Turns keys, pad buttons, sticks and triggers into the game's named inputs, and builds the
 * controls list from the same tables. Each physical control is one integer source; the mapper
 * keeps the set of held sources and looks up their names only when asked. Device events change
 * that set through set_source, and apply then sends the World just the names whose state changed
 * since the last call, so it has to run once per frame after the events. Analogue axes and the
 * heading skip the held set and are queued directly when their value changes.
 */
#include "app/window/input_bindings.h"

#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

#include <SDL_keyboard.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/scene/world.h"

namespace dealership {
namespace {

// A key has one row for each input it feeds, so W drives and walks at once. Row order shows on the
// controls list: the first key matching an action comes first in its line.
constexpr std::array kKeys{
    KeyBinding{SDL_SCANCODE_W, "throttle"},
    KeyBinding{SDL_SCANCODE_UP, "throttle"},
    KeyBinding{SDL_SCANCODE_W, "walk-forward"},
    KeyBinding{SDL_SCANCODE_UP, "walk-forward"},
    KeyBinding{SDL_SCANCODE_S, "brake"},
    KeyBinding{SDL_SCANCODE_DOWN, "brake"},
    KeyBinding{SDL_SCANCODE_S, "walk-back"},
    KeyBinding{SDL_SCANCODE_DOWN, "walk-back"},
    KeyBinding{SDL_SCANCODE_A, "steer-left"},
    KeyBinding{SDL_SCANCODE_LEFT, "steer-left"},
    KeyBinding{SDL_SCANCODE_A, "walk-left"},
    KeyBinding{SDL_SCANCODE_LEFT, "walk-left"},
    KeyBinding{SDL_SCANCODE_D, "steer-right"},
    KeyBinding{SDL_SCANCODE_RIGHT, "steer-right"},
    KeyBinding{SDL_SCANCODE_D, "walk-right"},
    KeyBinding{SDL_SCANCODE_RIGHT, "walk-right"},
    KeyBinding{SDL_SCANCODE_SPACE, "handbrake"},
    KeyBinding{SDL_SCANCODE_LSHIFT, "run"},
    KeyBinding{SDL_SCANCODE_RSHIFT, "run"},
    KeyBinding{SDL_SCANCODE_E, "interact"},
    KeyBinding{SDL_SCANCODE_ESCAPE, "pause"},
};

// Throttle and brake have no button here; on a pad they come from the triggers in kSticks.
constexpr std::array kPad{
    PadBinding{SDL_CONTROLLER_BUTTON_A, "interact"},
    PadBinding{SDL_CONTROLLER_BUTTON_B, "handbrake"},
    PadBinding{SDL_CONTROLLER_BUTTON_START, "pause"},
    PadBinding{SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "run"},
    PadBinding{SDL_CONTROLLER_BUTTON_DPAD_UP, "walk-forward"},
    PadBinding{SDL_CONTROLLER_BUTTON_DPAD_DOWN, "walk-back"},
    PadBinding{SDL_CONTROLLER_BUTTON_DPAD_LEFT, "steer-left"},
    PadBinding{SDL_CONTROLLER_BUTTON_DPAD_LEFT, "walk-left"},
    PadBinding{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "steer-right"},
    PadBinding{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "walk-right"},
};

// Sticks and triggers become held sources past this much deflection.
constexpr float kStickThreshold = 0.4f;

// What each stick direction or trigger stands for: axis, sign, the names it holds.
struct StickDirection {
  int axis;
  // Multiplied into the axis value before the threshold test, so a direction counts as deflected
  // only on its own side.
  int sign;
  std::array<std::string_view, 2> inputs;
};
// A row's index is part of its source number (stick_source), and names_of indexes back into this
// table with it.
constexpr std::array kSticks{
    StickDirection{SDL_CONTROLLER_AXIS_LEFTX, -1, {"steer-left", "walk-left"}},
    StickDirection{SDL_CONTROLLER_AXIS_LEFTX, 1, {"steer-right", "walk-right"}},
    StickDirection{SDL_CONTROLLER_AXIS_LEFTY, -1, {"walk-forward", ""}},
    StickDirection{SDL_CONTROLLER_AXIS_LEFTY, 1, {"walk-back", ""}},
    StickDirection{SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1, {"throttle", ""}},
    StickDirection{SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1, {"brake", ""}},
};

// What the pad's buttons and sticks are called on the controls list.
struct PadName { int button; std::string_view name; };
// A button bound in kPad but absent here still works, yet is left off the controls list.
constexpr std::array kPadNames{
    PadName{SDL_CONTROLLER_BUTTON_A, "A"},           PadName{SDL_CONTROLLER_BUTTON_B, "B"},
    PadName{SDL_CONTROLLER_BUTTON_START, "Start"},   PadName{SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "LB"},
    PadName{SDL_CONTROLLER_BUTTON_DPAD_UP, "D-pad up"}, PadName{SDL_CONTROLLER_BUTTON_DPAD_DOWN, "D-pad down"},
    PadName{SDL_CONTROLLER_BUTTON_DPAD_LEFT, "D-pad left"}, PadName{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "D-pad right"},
};
struct AxisName { int axis; int sign; std::string_view name; };
// Matched to kSticks by axis and sign together, so a new stick direction needs a row here to be
// listed.
constexpr std::array kAxisNames{
    AxisName{SDL_CONTROLLER_AXIS_LEFTX, -1, "Left stick"}, AxisName{SDL_CONTROLLER_AXIS_LEFTX, 1, "Left stick"},
    AxisName{SDL_CONTROLLER_AXIS_LEFTY, -1, "Left stick"}, AxisName{SDL_CONTROLLER_AXIS_LEFTY, 1, "Left stick"},
    AxisName{SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1, "RT"},   AxisName{SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1, "LT"},
};

// The list's lines: an action and the game inputs it covers (driving and walking share keys).
struct ControlAction { std::string_view action; std::array<std::string_view, 2> inputs; };
constexpr std::array kControlActions{
    ControlAction{"Drive, walk ahead", {"throttle", "walk-forward"}},
    ControlAction{"Brake, walk back", {"brake", "walk-back"}},
    ControlAction{"Steer, step left", {"steer-left", "walk-left"}},
    ControlAction{"Steer, step right", {"steer-right", "walk-right"}},
    ControlAction{"Handbrake", {"handbrake", ""}},
    ControlAction{"Run", {"run", ""}},
    ControlAction{"Talk, enter, use", {"interact", ""}},
    ControlAction{"Pause, resume", {"pause", ""}},
};

// Keeps first-seen order, which a set would lose, and drops repeats: W matches both throttle and
// walk-forward but is listed once.
void add_once(std::vector<std::string>& names, std::string_view name) {
  if (!name.empty() && std::ranges::find(names, name) == names.end()) names.emplace_back(name);
}

bool action_covers(const ControlAction& action, std::string_view input) {
  return std::ranges::find(action.inputs, input) != action.inputs.end();
}

int stick_source(std::size_t index) { return kPadStickBase + static_cast<int>(index); }

// Every name the source feeds, by looking it up in the tables.
template <class Visit>
void names_of(int source, Visit&& visit) {
  // The ranges are tested from the top down, so kPadStickBase must lie above kPadButtonBase, and
  // that above every bound scancode. Source kPadStickBase + 4 is row 4 of kSticks and visits
  // "throttle". The index is not checked, so stick sources must come from stick_source.
  if (source >= kPadStickBase) {
    for (std::string_view name : kSticks[static_cast<std::size_t>(source - kPadStickBase)].inputs) {
      if (!name.empty()) visit(name);
    }
  } else if (source >= kPadButtonBase) {
    for (const PadBinding& b : kPad) {
      if (b.button == source - kPadButtonBase) visit(b.input);
    }
  } else {
    // No stop at the first match, since one key can feed several names.
    for (const KeyBinding& b : kKeys) {
      if (b.key == source) visit(b.input);
    }
  }
}

}  // namespace

std::span<const KeyBinding> key_bindings() { return kKeys; }
std::span<const PadBinding> pad_bindings() { return kPad; }

std::vector<ControlLine> control_lines() {
  std::vector<ControlLine> lines;
  // Sticks and triggers are gathered before buttons. "Drive, walk ahead" gets the keys W and Up,
  // then the pad names Left stick, RT and D-pad up.
  for (const ControlAction& action : kControlActions) {
    ControlLine line{action.action, {}, {}};
    for (const KeyBinding& k : kKeys) {
      if (action_covers(action, k.input)) add_once(line.keys, SDL_GetScancodeName(static_cast<SDL_Scancode>(k.key)));
    }
    for (const StickDirection& stick : kSticks) {
      // Blank names must not count: action_covers compares plain text, so a blank slot of a stick
      // would match a blank slot of an unrelated action.
      if (!std::ranges::any_of(stick.inputs, [&](std::string_view in) { return !in.empty() && action_covers(action, in); })) {
        continue;
      }
      for (const AxisName& a : kAxisNames) {
        if (a.axis == stick.axis && a.sign == stick.sign) add_once(line.pad, a.name);
      }
    }
    for (const PadBinding& b : kPad) {
      if (!action_covers(action, b.input)) continue;
      for (const PadName& p : kPadNames) {
        if (p.button == b.button) add_once(line.pad, p.name);
      }
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<ControlLine> window_control_lines() {
  // Plain text, not derived from the tables: editing a key here changes the list and binds
  // nothing.
  return {ControlLine{"Look around", {"Right mouse"}, {"Right stick"}},
          ControlLine{"Zoom", {"Wheel"}, {}},
          ControlLine{"Hide these hints", {"F1"}, {}},
          ControlLine{"Full screen", {"F11"}, {}}};
}

void InputMapper::set_source(int source, bool down) {
  if (down) {
    // Remembered apart from held_ so that a release arriving before the next apply can be told
    // from an ordinary one.
    held_.insert(source);
    pressed_since_apply_.insert(source);
  } else if (pressed_since_apply_.contains(source)) {
    // A tap shorter than a frame: the game still sees it down for one frame.
    released_after_apply_.insert(source);
  } else {
    held_.erase(source);
  }
}

void InputMapper::key(int scancode, bool down, bool interface_wants_keyboard) {
  // Only presses are withheld from the game. Releases pass through, or a key held when the
  // interface took the keyboard would stay down.
  if (down && interface_wants_keyboard) return;
  set_source(scancode, down);
}

void InputMapper::pad_button(int button, bool down) { set_source(kPadButtonBase + button, down); }

void InputMapper::pad_axis(int axis, float value) {
  // Every direction of the axis is updated on each event. At -0.7 on the left stick's X, the left
  // row gives 0.7 and is held, while the right row gives -0.7 and is released; at 0 both are
  // released.
  for (std::size_t i = 0; i < kSticks.size(); ++i) {
    if (kSticks[i].axis != axis) continue;
    set_source(stick_source(i), value * static_cast<float>(kSticks[i].sign) > kStickThreshold);
  }
}

void InputMapper::release_all() {
  // The World is not told here; the next apply finds the names in sent_ without a source and sends
  // them as up.
  held_.clear();
  pressed_since_apply_.clear();
  released_after_apply_.clear();
}

bool InputMapper::is_down(std::string_view input) const {
  bool down = false;
  // Reads the held sources, not what was sent, so a press counts before apply has passed it on.
  for (int source : held_) {
    names_of(source, [&](std::string_view name) { down = down || name == input; });
  }
  return down;
}

void InputMapper::apply(World& world) {
  std::map<std::string, bool, std::less<>> now;
  // Starting every name sent before at false is what produces releases: a name no held source sets
  // again goes out as up. With W and Up both held, letting go of one leaves "throttle" true and
  // sends nothing.
  for (const auto& [name, was] : sent_) now[name] = false;
  for (int source : held_) {
    names_of(source, [&](std::string_view name) { now[std::string(name)] = true; });
  }
  for (const auto& [name, down] : now) {
    auto it = sent_.find(name);
    const bool was = it != sent_.end() && it->second;
    if (down != was) world.set_input(name, down);
  }
  sent_ = std::move(now);
  // Must follow the sending above: a short tap goes out as down in this call, and its release in
  // the next.
  for (int source : released_after_apply_) held_.erase(source);
  released_after_apply_.clear();
  pressed_since_apply_.clear();
}

void InputMapper::axis(World& world, std::string_view name, float value) {
  auto it = sent_axes_.find(name);
  // An axis never sent reads 0 in the game already.
  const float was = it == sent_axes_.end() ? 0.0f : it->second;
  // Values of 0, 0.5, 0.5 and 0 on a new axis queue two events, the first 0.5 and the last 0.
  if (value == was) return;
  sent_axes_[std::string(name)] = value;
  world.queue_input(axis_event(std::string(name), value));
}

void InputMapper::heading(World& world, float degrees) {
  // A repeated heading queues nothing; the comparison is exact, so the smallest turn is sent.
  if (sent_heading_ == degrees) return;
  sent_heading_ = degrees;
  world.queue_input(heading_event(degrees));
}

}  // namespace dealership
