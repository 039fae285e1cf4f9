/*
 * Makes named interface objects on top of the widget makers and wires button clicks. The makers
 * return the new widget or object for further set-up, and a click is connected either to a named
 * operation of a component or to a listener that hides and shows views.
 */
#include "scenes/ui_builder.h"

#include "core/sound_manager.h"
#include "platform/scene/world.h"

namespace dealership {
namespace {

constexpr Vec4 kPanelColour{0.1f, 0.1f, 0.12f, 0.9f};

}  // namespace

Text& UiBuilder::label(const std::string& name, ObjectId parent, float x, float y, float width, std::string text,
                       float font_size) {
  Text& t = make_label(w, name, parent, x, y, width, std::move(text));
  t.font_size = font_size;
  return t;
}

// Each caption gets half the slider's width: for x 100 and width 200 the low end starts at 100,
// and the high end fills 200 to 300, its text ending at 300.
void UiBuilder::slider_ends(const std::string& name, ObjectId parent, float x, float y, float width, std::string left,
                            std::string right) {
  constexpr float kEndFont = 14.0f;
  const float half = width / 2.0f;
  label(name + "LowEnd", parent, x, y, half, std::move(left), kEndFont).color = {0.75f, 0.8f, 0.88f, 1};
  Text& high = label(name + "HighEnd", parent, x + half, y, half, std::move(right), kEndFont);
  high.color = {0.75f, 0.8f, 0.88f, 1};
  high.alignment = 2;
}

GameObject& UiBuilder::box(const std::string& name, ObjectId parent, float x, float y, float width, float height,
                           Vec4 color) {
  GameObject& o = make_ui_object(w, name, parent, x, y, width, height);
  o.add_component<Image>().color = color;
  return o;
}

GameObject& UiBuilder::panel(const std::string& name, ObjectId parent, float x, float y, float width, float height,
                             bool flips) {
  GameObject& o = box(name, parent, x, y, width, height, kPanelColour);
  if (flips) o.add_component<flipSound>();
  // Panels start hidden, unlike groups, whose caller chooses.
  o.set_active(false);
  return o;
}

GameObject& UiBuilder::group(const std::string& name, ObjectId parent, float x, float y, float width, float height,
                             bool shown) {
  GameObject& o = make_ui_object(w, name, parent, x, y, width, height);
  o.set_active(shown);
  return o;
}

Button& UiBuilder::button(const std::string& name, ObjectId parent, float x, float y, std::string caption,
                          float width) {
  Button& b = make_button(w, name, parent, x, y, std::move(caption), width);
  // Without a colour set, the look from make_button stays; with one, the button's own object must
  // carry an Image.
  if (button_colour) b.object().get_component<Image>()->color = *button_colour;
  return b;
}

void UiBuilder::bind(Button& b, ObjectId on, const char* type, const char* op, OpArgs args) {
  b.on_click.add_binding(OpBinding{on, type, op, std::move(args)});
}

void UiBuilder::closes(Button& b, ObjectId panel) { switch_views(b, panel, {}); }

void UiBuilder::switch_views(Button& b, ObjectId hide, ObjectId show) {
  // The listener keeps the world's address, not the builder's, so a click still works after the
  // builder is gone; the world must outlive the button.
  World* world = &w;
  b.on_click.add_listener([world, hide, show] {
    // Hiding comes first, so if both ids name the same view it ends up shown.
    world->set_active(hide, false);
    world->set_active(show, true);
  });
}

}  // namespace dealership
