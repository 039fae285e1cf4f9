// The one set of interface makers every scene builds its panels with: labels, boxes,
// panels, plain groups, buttons bound to operations, clicks that close or swap views.
//
// Offers: UiBuilder, whose makers name every object so the protocol and the front end
// reach each by path; `calls` binds a click to an operation of the builder's target
// component (a scene's controller: "MainMenue", "GameManager"), `bind` to any other.
// Does not offer: layout solving (rects are written in the 1280x720 reference space).
#pragma once

#include <optional>
#include <string>

#include "platform/math.h"
#include "platform/scene/object.h"
#include "platform/ui/widgets.h"

namespace dealership {

struct UiBuilder {
  World& w;
  ObjectId target;                   // the object whose component `calls` binds to
  std::string target_type;           // that component's type name
  std::optional<Vec4> button_colour; // the buttons' background; empty: the widget default

  Text& label(const std::string& name, ObjectId parent, float x, float y, float width, std::string text = {},
              float font_size = 18.0f);
  // An object with a plain-coloured Image.
  GameObject& box(const std::string& name, ObjectId parent, float x, float y, float width, float height,
                  Vec4 color);
  // A panel: a dark background that takes the mouse, hidden until the game shows it;
  // `flips`: it plays the flip sound when shown.
  GameObject& panel(const std::string& name, ObjectId parent, float x, float y, float width, float height,
                    bool flips = true);
  // A container with no picture of its own (it takes no clicks).
  GameObject& group(const std::string& name, ObjectId parent, float x, float y, float width, float height,
                    bool shown = true);
  // A button with a background and a caption label (its first child, name + "Text").
  Button& button(const std::string& name, ObjectId parent, float x, float y, std::string caption,
                 float width = 160.0f);
  // The caption label of a button made here.
  static ObjectId caption_of(const Button& b) { return b.object().children().front(); }

  // Binds a click to `op` of the target component with fixed arguments.
  void calls(Button& b, const char* op, OpArgs args = {}) { bind(b, target, target_type.c_str(), op, std::move(args)); }
  // Binds a click to `op` of the component `type` on `on`.
  static void bind(Button& b, ObjectId on, const char* type, const char* op, OpArgs args = {});
  // Captions under a slider's two ends (x, y, width: the slider's), so the player sees
  // which way moves what: the left end's text left-aligned, the right end's right-aligned.
  void slider_ends(const std::string& name, ObjectId parent, float x, float y, float width, std::string left,
                   std::string right);
  // A click hides `panel`.
  void closes(Button& b, ObjectId panel);
  // A click hides `hide` and shows `show` (either may be null).
  void switch_views(Button& b, ObjectId hide, ObjectId show);
};

}  // namespace dealership
