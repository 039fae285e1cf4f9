// Commands that read and work the interface the way a player does.
#include <optional>
#include <array>

#include "platform/automation/command.h"
#include "platform/automation/object_lookup.h"
#include "platform/text_format.h"
#include "platform/ui/widgets.h"

namespace dealership::automation {
namespace {

// The widget W on the object PATH names, or the reason there is none.
template <class W>
W* find_widget(Session& s, const std::string& path, std::string_view kind, std::string& error) {
  // Both failures fill error and return null, so a caller tests the pointer and passes error on.
  // kind serves only the message; the type W decides what is looked for.
  ObjectLookup found = find_object(s.world, path);
  if (!found.object) {
    error = found.error;
    return nullptr;
  }
  W* widget = found.object->get_component<W>();
  if (!widget) error = "'" + path + "' has no " + std::string(kind);
  return widget;
}

// Why a player could not use this widget now; empty when they could.
std::string refusal(const Component& widget, bool interactable, const std::string& path) {
  // Reports the first obstacle found, from the object down to the widget's own flag. The flag
  // comes in as an argument because Component is all this function sees of the widget.
  if (!widget.object().active_in_hierarchy()) return "'" + path + "' is not shown";
  if (!widget.enabled()) return "'" + path + "' is switched off";
  if (!interactable) return "'" + path + "' is not interactable";
  return {};
}

// The path the input is queued under: one that names exactly this object.
std::string queued_path(Session& s, const Component& widget) { return path_of(s.world, widget.object()); }

Reply press(Session& s, const Args& a) {
  std::string error;
  auto* button = find_widget<Button>(s, a[0], "button", error);
  if (!button) return failure(error);
  // Judged now, not when the queued input is applied: a button hidden at this moment is refused
  // even if it would be shown by the next frame. Success means queued, not pressed.
  if (auto why = refusal(*button, button->interactable, a[0]); !why.empty()) return failure(why);
  s.world.queue_input(press_event(button->object().id(), queued_path(s, *button)));
  return ok();
}

// `hold PATH down|up`: a finger held on a button (the on-screen steering buttons).
Reply hold(Session& s, const Args& a) {
  std::string error;
  auto* button = find_widget<Button>(s, a[0], "button", error);
  if (!button) return failure(error);
  const auto down = a[1] == "down" ? std::optional<bool>(true) : a[1] == "up" ? std::optional<bool>(false) : std::nullopt;
  if (!down) return failure("hold takes down or up, not '" + a[1] + "'");
  // Held as it will be once the holds already queued for the next frame apply.
  const bool held = s.world.input_queue().queued_hold(button->object().id()).value_or(button->held());
  // Only pressing asks whether the button is usable. A release must go through even if the button
  // was hidden or disabled while held, or this command could not end the hold.
  if (*down) {
    if (auto why = refusal(*button, button->interactable, a[0]); !why.empty()) return failure(why);
    if (held) return failure("'" + a[0] + "' is already held");
  } else if (!held) {
    return failure("'" + a[0] + "' is not held");
  }
  s.world.queue_input(hold_event(button->object().id(), queued_path(s, *button), *down));
  return ok();
}

Reply slide(Session& s, const Args& a) {
  std::string error;
  auto* slider = find_widget<Slider>(s, a[0], "slider", error);
  if (!slider) return failure(error);
  // Read as a float, so a recorded value plays back to the very same one.
  const auto to = read_number<float>(a[1], error);
  if (!to) return failure(error);
  if (auto why = refusal(*slider, slider->interactable, a[0]); !why.empty()) return failure(why);
  s.world.queue_input(slide_event(slider->object().id(), queued_path(s, *slider), *to));
  return ok();
}

// `type` and `edit` differ only in whether the player leaves the field afterwards.
Reply queue_field_text(Session& s, const Args& a, InputEvent (*event)(ObjectId, std::string, std::string)) {
  std::string error;
  auto* field = find_widget<InputField>(s, a[0], "input field", error);
  if (!field) return failure(error);
  if (auto why = refusal(*field, field->interactable, a[0]); !why.empty()) return failure(why);
  // event is the maker that type or edit passed in, and the text is what follows the path, so it
  // may hold blanks without quotes.
  s.world.queue_input(event(field->object().id(), queued_path(s, *field), a.text_after(1)));
  return ok();
}

Reply type(Session& s, const Args& a) { return queue_field_text(s, a, type_event); }

Reply edit(Session& s, const Args& a) { return queue_field_text(s, a, edit_event); }

Reply toggle(Session& s, const Args& a) {
  std::string error;
  auto* toggle = find_widget<Toggle>(s, a[0], "toggle", error);
  if (!toggle) return failure(error);
  if (a[1] != "on" && a[1] != "off") return failure("toggle takes on or off, not '" + a[1] + "'");
  if (auto why = refusal(*toggle, toggle->interactable, a[0]); !why.empty()) return failure(why);
  // Sends the state wanted, not a flip, so `toggle P on` asks for on whatever the toggle shows
  // now; unlike hold, a repeat is not refused.
  s.world.queue_input(toggle_event(toggle->object().id(), queued_path(s, *toggle), a[1] == "on"));
  return ok();
}

Reply text(Session& s, const Args& a) {
  ObjectLookup found = find_object(s.world, a[0]);
  if (!found.object) return failure(found.error);
  // A label wins over an input field on the same object. refusal is not consulted, so being hidden
  // does not stop the read here.
  if (auto* label = found.object->get_component<Text>()) return value(label->text);
  if (auto* field = found.object->get_component<InputField>()) return value(field->text());
  return failure("'" + a[0] + "' has no text");
}

Reply shown(Session& s, const Args& a) {
  ObjectLookup found = find_object(s.world, a[0]);
  if (!found.object) return failure(found.error);
  return value(found.object->active_in_hierarchy() ? "true" : "false");
}

Reply fill(Session& s, const Args& a) {
  std::string error;
  auto* image = find_widget<Image>(s, a[0], "image", error);
  if (!image) return failure(error);
  return value(format_number(image->fill_amount));
}

// Named apart from its command because value is the helper that builds the reply. On an object
// with both widgets the slider wins.
Reply widget_value(Session& s, const Args& a) {
  ObjectLookup found = find_object(s.world, a[0]);
  if (!found.object) return failure(found.error);
  if (auto* slider = found.object->get_component<Slider>()) return value(format_number(slider->value()));
  if (auto* toggle = found.object->get_component<Toggle>()) return value(toggle->is_on() ? "true" : "false");
  return failure("'" + a[0] + "' has no slider or toggle");
}

Reply interactable(Session& s, const Args& a) {
  ObjectLookup found = find_object(s.world, a[0]);
  if (!found.object) return failure(found.error);
  const GameObject& o = *found.object;
  // Stays empty when none of the four widgets is there, which is an error and not the same as
  // false. The first kind found decides, and only its own flag counts, so a button on a hidden
  // object can still give true.
  std::optional<bool> flag;
  if (auto* w = o.get_component<Button>()) flag = w->interactable;
  else if (auto* w = o.get_component<Slider>()) flag = w->interactable;
  else if (auto* w = o.get_component<Toggle>()) flag = w->interactable;
  else if (auto* w = o.get_component<InputField>()) flag = w->interactable;
  if (!flag) return failure("'" + a[0] + "' has no button, slider, toggle or input field");
  return value(*flag ? "true" : "false");
}

Reply buttons(Session& s, const Args&) {
  std::vector<std::string> paths;
  for (GameObject* o : objects_in_tree_order(s.world)) {
    for (Button* b : o->get_components<Button>()) {
      if (!b->can_press()) continue;
      paths.push_back(path_of(s.world, *o));
      // One pressable button is enough: the path names the object, so a second would only repeat
      // it.
      break;
    }
  }
  return listing(std::move(paths));
}

Reply tree(Session& s, const Args& a) {
  std::vector<GameObject*> tops;
  if (a.size() == 1) {
    ObjectLookup found = find_object(s.world, a[0]);
    if (!found.object) return failure(found.error);
    tops.push_back(found.object);
  } else {
    for (ObjectId id : s.world.roots()) {
      GameObject* o = s.world.find(id);
      // An id may find nothing, and an object waiting to be destroyed is left out with everything
      // below it.
      if (o && !o->destroy_pending()) tops.push_back(o);
    }
  }
  std::vector<std::string> lines;
  // The lambda receives itself as self because it cannot name itself, and the stated void return
  // lets it call itself without its return type having to be deduced first.
  auto add = [&](auto& self, GameObject& o, int depth) -> void {
    std::string line(static_cast<std::size_t>(depth) * 2, ' ');
    line += o.name + (o.active_in_hierarchy() ? " [shown]" : " [hidden]");
    // At depth 1, a hidden object Door with a disabled component of type Button gives two blanks,
    // then `Door [hidden] Button(off)`.
    for (const auto& c : o.components()) line += " " + std::string(c->type_name()) + (c->enabled() ? "" : "(off)");
    // Added before the children are visited, so a parent stands right above its subtree.
    lines.push_back(std::move(line));
    for (ObjectId id : o.children()) {
      GameObject* child = s.world.find(id);
      if (child && !child->destroy_pending()) self(self, *child, depth + 1);
    }
  };
  for (GameObject* top : tops) add(add, *top, 0);
  return listing(std::move(lines));
}

// The rows whose handlers queue input carry Timing::Queues; the readers keep the default. type and
// edit ask for one word only, so the text may be left out, while hold, slide and toggle read a[1]
// and need two.
constexpr std::array kWidgetCommands{
    Command{"press", "press PATH", 1, 1, false, press, Timing::Queues},
    Command{"hold", "hold PATH down|up", 2, 2, false, hold, Timing::Queues},
    Command{"slide", "slide PATH VALUE", 2, 2, false, slide, Timing::Queues},
    Command{"type", "type PATH TEXT", 1, kAnyWords, false, type, Timing::Queues},
    Command{"edit", "edit PATH TEXT", 1, kAnyWords, false, edit, Timing::Queues},
    Command{"toggle", "toggle PATH on|off", 2, 2, false, toggle, Timing::Queues},
    Command{"text", "text PATH", 1, 1, true, text},
    Command{"shown", "shown PATH", 1, 1, true, shown},
    Command{"fill", "fill PATH", 1, 1, true, fill},
    Command{"value", "value PATH", 1, 1, true, widget_value},
    Command{"interactable", "interactable PATH", 1, 1, true, interactable},
    Command{"buttons", "buttons", 0, 0, false, buttons},
    Command{"tree", "tree [PATH]", 0, 1, false, tree},
};

}  // namespace

std::span<const Command> widget_commands() { return kWidgetCommands; }

}  // namespace dealership::automation
