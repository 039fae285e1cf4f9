// The input queue: everything the player did, waiting for the frame's input stage.
//
// Offers: InputEvent (a click, a held button, a slide, typed text, a toggle, a named
// input going down or up, an axis value, the view heading the walking follows, or an
// application notice) and InputQueue, which the window front end and the automation
// protocol both fill. World::tick drains it as its first stage (world.h), so a click in
// the window and a script's `press` run their operation at the same point of the same
// frame. Each event prints as the protocol line that queues it again (recording.h).
// Does not offer: applying events (World does, at its input stage) or key bindings.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/handle.h"

namespace dealership {

enum class InputKind {
  Press,     // a click on a button
  Hold,      // a finger down (down) or lifted (!down) on a button
  Slide,     // a slider dragged to value
  Type,      // text typed into a field, which the player then leaves
  Edit,      // the field's text as the player types, still in the field
  Toggle,    // a toggle set to down (on) or !down (off)
  Named,     // a named game input ("throttle", "interact") down or up
  Axis,      // a named axis ("look-x", "zoom") set to value
  Heading,   // the view's heading in degrees: walking goes the way the view looks
  Notice,    // an application notice
};

enum class Notice { Pause, Resume, Focus, Blur, LowMemory };

struct InputEvent {
  InputKind kind = InputKind::Press;
  ObjectId target;        // widget kinds: the widget's object
  std::string name;       // widget kinds: a protocol path naming the object; Named, Axis: the input
  bool down = false;      // Hold, Toggle, Named
  float value = 0.0f;     // Slide, Axis, Heading (degrees)
  std::string text;       // Type, Edit
  Notice notice = Notice::Pause;

  bool is_widget() const { return kind <= InputKind::Toggle; }
};

// Builders, one per kind; `path` must name `target` (automation::path_of prints one).
InputEvent press_event(ObjectId target, std::string path);
InputEvent hold_event(ObjectId target, std::string path, bool down);
InputEvent slide_event(ObjectId target, std::string path, float value);
InputEvent type_event(ObjectId target, std::string path, std::string text);
InputEvent edit_event(ObjectId target, std::string path, std::string text);
InputEvent toggle_event(ObjectId target, std::string path, bool on);
InputEvent named_event(std::string name, bool down);
InputEvent axis_event(std::string name, float value);
InputEvent heading_event(float degrees);
InputEvent notice_event(Notice notice);

class InputQueue {
 public:
  void push(InputEvent event) { events_.push_back(std::move(event)); }
  bool empty() const { return events_.empty(); }
  std::size_t size() const { return events_.size(); }
  // Takes every event out in the order they are applied: notices first (the window
  // raises them while polling, before the frame's clicks count), then the rest in
  // the order they came.
  std::vector<InputEvent> take_all();
  // The last queued hold of this button: down, up, or none queued.
  std::optional<bool> queued_hold(ObjectId target) const;

 private:
  std::vector<InputEvent> events_;
};

}  // namespace dealership
