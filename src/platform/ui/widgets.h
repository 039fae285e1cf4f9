// The interface widget model: panels and widgets as scene objects, no drawing.
//
// A panel is an object with a RectTransform (and usually an Image as background);
// widgets are components on such objects. The front end draws every shown object that
// has a RectTransform under a Canvas; the automation protocol reads and presses the
// same components. A widget is "shown" when its object is active in the hierarchy.
//
// Offers: Canvas, RectTransform, Text, Image (sprite, colour, fill amount), Button
// (interactable, on_click), Slider (min, max, value, whole numbers, on_value_changed),
// Toggle, InputField (text, character limit, on_value_changed, on_end_edit),
// ScrollView (content rows, scroll position). Does not offer: layout solving, fonts.
#pragma once

#include <string>

#include "platform/math.h"
#include "platform/scene/object.h"
#include "platform/ui/ui_event.h"

namespace dealership {

// Root of an interface tree; rects below it are in reference pixels of this size.
class Canvas : public Component {
  DEALERSHIP_COMPONENT(Canvas)
 public:
  float reference_width = 1280.0f;   // pixels the layout is written for
  float reference_height = 720.0f;
  int sort_order = 0;                 // higher draws on top
  // How the reference layout fits a window of another shape: MatchWidthOrHeight
  // blends the width and height ratios (`match`: 0 width, 1 height), Expand takes the
  // smaller. The window keeps the whole layout in view in both (rects are absolute, a
  // larger scale would cut panels off), so it draws them alike.
  enum class ScreenMatch { MatchWidthOrHeight, Expand };
  ScreenMatch match_mode = ScreenMatch::MatchWidthOrHeight;
  float match = 0.5f;
  static void describe(Describe<Canvas>& d);
};

// Position and size of a panel or widget, relative to its parent rect's top-left.
class RectTransform : public Component {
  DEALERSHIP_COMPONENT(RectTransform)
 public:
  float x = 0.0f, y = 0.0f;           // reference pixels from the parent's top-left
  float width = 100.0f, height = 30.0f;
  int layer = 0;                      // among its siblings: higher draws on top (and
                                      // takes the mouse first); ties keep tree order
  static void describe(Describe<RectTransform>& d);
};

class Text final : public Component {
  DEALERSHIP_COMPONENT(Text)
 public:
  std::string text;
  float font_size = 18.0f;            // reference pixels
  Vec4 color{1, 1, 1, 1};
  int alignment = 0;                  // 0 left, 1 centre, 2 right
  static void describe(Describe<Text>& d);
};

class Image : public Component {
  DEALERSHIP_COMPONENT(Image)
 public:
  std::string sprite;                 // picture name under assets/, empty: plain colour
  Vec4 color{1, 1, 1, 1};
  bool filled = false;                // drawn as a bar of fill_amount
  float fill_amount = 1.0f;           // 0..1
  void set_fill_amount(float amount); // clamps to 0..1
  static void describe(Describe<Image>& d);
};

class Button : public Component {
  DEALERSHIP_COMPONENT(Button)
 public:
  bool interactable = true;
  // A named game input ("interact", "pause") that clicks this button while it is
  // shown: the keyboard's stand-in for touching an on-screen button.
  std::string shortcut;
  UiEvent<> on_click;
  // Held buttons (on-screen steering): pressed down and let go.
  UiEvent<> on_down;
  UiEvent<> on_up;
  // Shown, enabled and interactable: a player could press it now.
  bool can_press() const;
  // A click: runs on_click when it can be pressed; false otherwise.
  bool press();
  // Finger down / up on the button. Down is refused like a click; up is always
  // delivered after a down, so a button hidden while held never stays held.
  bool hold(bool down);
  bool held() const { return held_; }
  static void describe(Describe<Button>& d);

 protected:
  void update() override;
  void on_disable() override;

 private:
  bool held_ = false;
};

class Slider final : public Component {
  DEALERSHIP_COMPONENT(Slider)
 public:
  float min_value = 0.0f;
  float max_value = 1.0f;
  bool whole_numbers = false;
  bool interactable = true;
  UiEvent<float> on_value_changed;
  float value() const { return value_; }
  // Clamps (and rounds for whole numbers); notifies listeners when the value changes.
  void set_value(float value);
  // Sets without notifying (how code resets a slider).
  void set_value_silently(float value);
  // What a player's drag does: refused when not shown or not interactable.
  bool slide(float value);
  float normalized() const;
  static void describe(Describe<Slider>& d);

 private:
  float clamp(float v) const;
  float value_ = 0.0f;
};

class Toggle : public Component {
  DEALERSHIP_COMPONENT(Toggle)
 public:
  bool interactable = true;
  UiEvent<bool> on_value_changed;
  bool is_on() const { return is_on_; }
  void set_on(bool on);               // notifies when it changes
  void set_on_silently(bool on);
  bool toggle(bool on);               // a player's click: refused when not shown/interactable
  static void describe(Describe<Toggle>& d);

 private:
  bool is_on_ = false;
};

class InputField : public Component {
  DEALERSHIP_COMPONENT(InputField)
 public:
  int character_limit = 0;            // 0: no limit (counted in UTF-8 code points)
  bool interactable = true;
  UiEvent<std::string> on_value_changed;
  UiEvent<std::string> on_end_edit;
  const std::string& text() const { return text_; }
  void set_text(std::string text);    // cuts to the limit; notifies on change
  // A player types the text and leaves the field: refused when not shown/interactable.
  bool type(std::string text);
  // The text as the player types it, still in the field (no end of editing); refused alike.
  bool edit(std::string text);
  static void describe(Describe<InputField>& d);

 private:
  std::string text_;
};

// A scrolling list: rows are the children of `content`.
class ScrollView : public Component {
  DEALERSHIP_COMPONENT(ScrollView)
 public:
  ObjectId content;                   // the object whose children are the rows
  float vertical_position = 1.0f;     // 1 top, 0 bottom
  void scroll_to_bottom() { vertical_position = 0.0f; }
  static void describe(Describe<ScrollView>& d);
};

// A turning picture of a scene object (a car on its sheet): the front end draws
// `subject` alone, turning about its upright axis, inside this widget's rect.
class ModelView : public Component {
  DEALERSHIP_COMPONENT(ModelView)
 public:
  ObjectId subject;                   // none: nothing is drawn
  float degrees_per_second = 30.0f;   // of game time
  static void describe(Describe<ModelView>& d);
};

// UTF-8 text cut after `limit` code points, never inside one (limit 0 or less: whole).
std::string cut_to_code_points(std::string text, int limit);

// Builds a widget object under parent with a RectTransform at (x, y, w, h).
GameObject& make_ui_object(World& world, std::string name, ObjectId parent, float x, float y, float width,
                           float height);
// A one-line text label (30 reference pixels high) at (x, y) under parent.
Text& make_label(World& world, std::string name, ObjectId parent, float x, float y, float width,
                 std::string text = {});
// Sets the Text on the object; nothing when it has none or is gone.
void set_label(World& world, ObjectId label, std::string_view text);
// A 40-pixel-high button with a background Image and a caption label named
// name + "Text" inside it; the caller colours, binds and shows it.
Button& make_button(World& world, const std::string& name, ObjectId parent, float x, float y, std::string caption,
                    float width = 160.0f);

}  // namespace dealership
