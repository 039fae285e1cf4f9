/*
 * Carries out what widgets do when a player or the game acts on them. The player's slide, toggle,
 * type and edit first check that the widget is interactable and active, then go through the same
 * setters that code calls. A notifying setter stores the new value first and invokes its event
 * only when the value changed. Bindings of an event end in call_binding, which returns an error
 * text instead of failing. The make functions at the end assemble objects from these components.
 */
#include "platform/ui/widgets.h"

#include "platform/text_format.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/published.h"
#include "platform/scene/world.h"
#include "platform/services/log.h"

namespace dealership {

// Object, component and operation are looked up afresh at each call, so a target that has gone
// since the binding was made gives an error text, not a stale pointer.
std::string call_binding(World& world, const OpBinding& binding, const OpArgs& event_args) {
  GameObject* target = world.find(binding.target);
  if (!target) return "binding " + binding.component + "." + binding.op + ": its object is gone";
  Component* component = target->get_component(binding.component);
  if (!component) return "binding " + binding.op + ": " + target->name + " has no " + binding.component;
  const PublishedOp op = find_published_op(*component, binding.op);
  if (!op.owner) return "binding: " + binding.component + " has no operation " + binding.op;
  // The event's values are passed only when the binding has no arguments and the operation takes
  // as many as the event gives. For a slider's one value, a one-argument operation receives it,
  // while one without arguments gets the binding's empty list.
  const OpArgs& args = binding.args.empty() && op.access->arity == event_args.size() ? event_args : binding.args;
  return op.access->call(*op.owner, args);
}

void report_binding_error(World& world, const std::string& error) { world.log().error(error); }

void Canvas::describe(Describe<Canvas>& d) {
  d.field(MEMBER(reference_width))
      .field(MEMBER(reference_height))
      .field(MEMBER(sort_order))
      .field(MEMBER(match))
      .computed("expand", [](const Canvas& c) { return c.match_mode == Canvas::ScreenMatch::Expand; });
}

void RectTransform::describe(Describe<RectTransform>& d) {
  d.field(MEMBER(x))
      .field(MEMBER(y))
      .field(MEMBER(width))
      .field(MEMBER(height))
      .field(MEMBER(layer));
}

void Text::describe(Describe<Text>& d) {
  // The colour is published as text; white reads "1 1 1 1".
  d.field(MEMBER(text))
      .field(MEMBER(font_size))
      .field(MEMBER(alignment))
      .computed("color", [](const Text& t) { return format_components(t.color); });
}

void Image::set_fill_amount(float amount) {
  // clamp would let a NaN through, so anything not finite empties the bar, positive infinity
  // included.
  fill_amount = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
}

void Image::describe(Describe<Image>& d) {
  d.field(MEMBER(sprite)).field(MEMBER(filled)).field(MEMBER(fill_amount));
}

bool Button::can_press() const { return interactable && is_active_and_enabled(); }

bool Button::press() {
  if (!can_press()) return false;
  on_click.invoke(world());
  return true;
}

bool Button::hold(bool down) {
  if (down) {
    // A second down while held is refused, so on_down and on_up stay paired.
    if (held_ || !can_press()) return false;
    // Set before the event runs, so handlers, and an on_disable they cause, already see the button
    // as held.
    held_ = true;
    on_down.invoke(world());
    return true;
  }
  // can_press is not asked here: a button that stopped being interactable while held must still
  // send its on_up.
  if (!held_) return false;
  held_ = false;
  on_up.invoke(world());
  return true;
}

void Button::update() {
  // Checked before take_press, so a button that cannot be pressed does not ask for the input at
  // all.
  if (shortcut.empty() || !can_press()) return;
  if (world().input().take_press(shortcut, world().time().frame_count)) press();
}

void Button::on_disable() {
  // A hidden button cannot be let go of by the player any more.
  if (held_) hold(false);
}

void Button::describe(Describe<Button>& d) {
  d.field(MEMBER(interactable))
      .field(MEMBER(shortcut))
      .computed("held", [](const Button& b) { return b.held(); })
      .op(MEMBER(press));
}

float Slider::clamp(float v) const {
  if (!std::isfinite(v)) v = min_value;
  // The limits may be given in reverse, and std::clamp requires the lower one first.
  const float lo = std::min(min_value, max_value);
  const float hi = std::max(min_value, max_value);
  v = std::clamp(v, lo, hi);
  if (whole_numbers) v = std::round(v);
  return v;
}

void Slider::set_value(float v) {
  v = clamp(v);
  // Compared after clamping: dragging to 1.5 on a 0 to 1 slider already at 1 notifies nobody.
  if (v == value_) return;
  value_ = v;
  on_value_changed.invoke(world(), value_);
}

void Slider::set_value_silently(float v) { value_ = clamp(v); }

bool Slider::slide(float v) {
  if (!interactable || !is_active_and_enabled()) return false;
  set_value(v);
  return true;
}

// Also works with reversed limits: from 10 to 0, the value 2.5 gives -7.5 / -10 = 0.75. Equal
// limits give 0 instead of a division by zero.
float Slider::normalized() const {
  const float span = max_value - min_value;
  return span == 0.0f ? 0.0f : (value_ - min_value) / span;
}

void Slider::describe(Describe<Slider>& d) {
  d.field(MEMBER(min_value))
      .field(MEMBER(max_value))
      .field(MEMBER(whole_numbers))
      .field(MEMBER(interactable))
      .computed("value", [](const Slider& s) { return s.value(); })
      .op(MEMBER(slide));
}

void Toggle::set_on(bool on) {
  if (on == is_on_) return;
  is_on_ = on;
  on_value_changed.invoke(world(), is_on_);
}

void Toggle::set_on_silently(bool on) { is_on_ = on; }

// Takes the wanted state rather than flipping it. True means the click was accepted, even if the
// state was already so.
bool Toggle::toggle(bool on) {
  if (!interactable || !is_active_and_enabled()) return false;
  set_on(on);
  return true;
}

void Toggle::describe(Describe<Toggle>& d) {
  d.field(MEMBER(interactable))
      .computed("is_on", [](const Toggle& t) { return t.is_on(); })
      .op(MEMBER(toggle));
}

std::string cut_to_code_points(std::string text, int limit) {
  if (limit <= 0) return text;
  int count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char byte = static_cast<unsigned char>(text[i]);
    // Bytes of the form 10xxxxxx continue a code point; any other byte starts one. The cut falls
    // where the first code point beyond the limit starts: "aéb" with limit 2 is cut at byte 3 and
    // keeps both bytes of the é.
    if ((byte & 0xC0) != 0x80) {
      if (count == limit) return text.substr(0, i);
      ++count;
    }
  }
  return text;
}

void InputField::set_text(std::string text) {
  // Cut before the comparison, so typing past the limit of a full field is no change.
  text = cut_to_code_points(std::move(text), character_limit);
  if (text == text_) return;
  text_ = std::move(text);
  on_value_changed.invoke(world(), text_);
}

bool InputField::type(std::string text) {
  if (!interactable || !is_active_and_enabled()) return false;
  set_text(std::move(text));
  // Runs even when the text did not change, and after on_value_changed. It passes the field's
  // text, so handlers get the cut form.
  on_end_edit.invoke(world(), text_);
  return true;
}

bool InputField::edit(std::string text) {
  if (!interactable || !is_active_and_enabled()) return false;
  set_text(std::move(text));
  return true;
}

void InputField::describe(Describe<InputField>& d) {
  d.field(MEMBER(character_limit))
      .field(MEMBER(interactable))
      .computed("text", [](const InputField& f) { return f.text(); })
      // Spelled out: `type` also names Component::type(), and the signature picks this one.
      .op("type", &InputField::type)
      .op("edit", &InputField::edit);
}

void ModelView::describe(Describe<ModelView>& d) {
  // The subject is an object id, so it is published with ref rather than field, like the content
  // of a ScrollView.
  d.ref(MEMBER(subject)).field(MEMBER(degrees_per_second));
}

void ScrollView::describe(Describe<ScrollView>& d) {
  d.ref(MEMBER(content)).field(MEMBER(vertical_position));
}

GameObject& make_ui_object(World& world, std::string name, ObjectId parent, float x, float y, float width,
                           float height) {
  GameObject& object = world.create(std::move(name), parent);
  auto& rect = object.add_component<RectTransform>();
  rect.x = x;
  rect.y = y;
  rect.width = width;
  rect.height = height;
  return object;
}

Text& make_label(World& world, std::string name, ObjectId parent, float x, float y, float width,
                 std::string text) {
  Text& label = make_ui_object(world, std::move(name), parent, x, y, width, 30).add_component<Text>();
  label.text = std::move(text);
  return label;
}

void set_label(World& world, ObjectId label, std::string_view text) {
  if (Text* t = world.component<Text>(label)) t->text = text;
}

Button& make_button(World& world, const std::string& name, ObjectId parent, float x, float y, std::string caption,
                    float width) {
  GameObject& o = make_ui_object(world, name, parent, x, y, width, 40);
  o.add_component<Image>();
  // The caption is inset by 8 at each side and 5 at top and bottom: a button 160 wide and 40 high
  // holds a label of 144 by 30.
  make_label(world, name + "Text", o.id(), 8, 5, width - 16, std::move(caption));
  return o.add_component<Button>();
}

}  // namespace dealership
