// The World's input stage: the queue of what the player did, applied at the start of
// the frame (world.h lists the stages).
#include <cassert>
#include <string>

#include "platform/scene/world.h"
#include "platform/services/log.h"
#include "platform/ui/widgets.h"

namespace dealership {
namespace {

const char* verb_of(InputKind kind) {
  switch (kind) {
    case InputKind::Press: return "press";
    case InputKind::Hold: return "hold";
    case InputKind::Slide: return "slide";
    case InputKind::Type: return "type";
    case InputKind::Edit: return "edit";
    case InputKind::Toggle: return "toggle";
    default: return "input";
  }
}

// Why a player could not use the widget now; empty when they could.
template <class W>
std::string refusal(const W* widget) {
  if (widget == nullptr) return "it has no such widget";
  if (!widget->object().active_in_hierarchy()) return "it is not shown";
  if (!widget->enabled()) return "it is switched off";
  if (!widget->interactable) return "it is not interactable";
  return {};
}

}  // namespace

void World::apply_inputs() {
  for (const InputEvent& event : input_queue_.take_all()) apply_input_now(event);
}

void World::apply_input_now(const InputEvent& event) {
  assert((stage_ == FrameStage::Idle || stage_ == FrameStage::Input) &&
         "World::apply_input_now: inside a frame; use queue_input() for the next one");
  if (input_observer_) input_observer_(event);
  switch (event.kind) {
    case InputKind::Named:
      // Counts as changed in the frame about to run (the counter steps after this stage).
      input_.set_down(event.name, event.down, time_.frame_count + 1);
      return;
    case InputKind::Axis: input_.set_axis(event.name, event.value); return;
    case InputKind::Heading: input_.set_view_heading(event.value); return;
    case InputKind::Notice:
      switch (event.notice) {
        case Notice::Pause: send_pause(true); return;
        case Notice::Resume: send_pause(false); return;
        case Notice::Focus: send_focus(true); return;
        case Notice::Blur: send_focus(false); return;
        case Notice::LowMemory: send_low_memory(); return;
      }
      return;
    default: apply_widget_input(event); return;
  }
}

void World::apply_widget_input(const InputEvent& event) {
  // Re-checked now: an earlier input of this frame may have hidden or destroyed it.
  GameObject* object = find(event.target);
  std::string why = object == nullptr || object->destroy_pending() ? "it is gone" : "";
  auto dropped = [&] { log_->warning(std::string("input: ") + verb_of(event.kind) + " '" + event.name + "' dropped: " + why); };
  if (!why.empty()) return dropped();
  switch (event.kind) {
    case InputKind::Press:
    case InputKind::Hold: {
      Button* button = object->get_component<Button>();
      // Lifting a held finger always reaches the button, so none stays held; a finger
      // whose down was dropped has nothing to lift.
      if (event.kind == InputKind::Hold && !event.down) {
        if (button != nullptr) button->hold(false);
        break;
      }
      why = refusal(button);
      if (!why.empty()) break;
      if (event.kind == InputKind::Press) button->press();
      else if (!button->hold(true)) why = "it is already held";
      break;
    }
    case InputKind::Slide: {
      Slider* slider = object->get_component<Slider>();
      why = refusal(slider);
      if (why.empty()) slider->slide(event.value);
      break;
    }
    case InputKind::Type: {
      InputField* field = object->get_component<InputField>();
      why = refusal(field);
      if (why.empty()) field->type(event.text);
      break;
    }
    case InputKind::Edit: {
      InputField* field = object->get_component<InputField>();
      why = refusal(field);
      if (why.empty()) field->edit(event.text);
      break;
    }
    case InputKind::Toggle: {
      Toggle* toggle = object->get_component<Toggle>();
      why = refusal(toggle);
      if (why.empty()) toggle->toggle(event.down);
      break;
    }
    default: break;
  }
  if (!why.empty()) dropped();
}

}  // namespace dealership
