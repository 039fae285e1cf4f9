// The 2D interface: every shown panel of the widget model drawn with ImGui.
//
// Offers: UiPanels::draw(), called between ImGui::NewFrame and ImGui::Render. Labels,
// images as coloured rectangles, fill bars, buttons (dimmed when not interactable),
// sliders, toggles, input fields and scroll views are drawn at their rects scaled to
// the window. A click, a finger held on a button, a drag, a tick and leaving an edited
// field are queued on the World (input_queue.h) under the widget's protocol path, as
// the automation protocol's press, hold, slide, toggle and type queue them; the next
// frame's input stage runs them. Panels with a background take the mouse (the game does
// not see clicks on them); transparent containers do not.
// A ModelView shows the turning picture the window drew for it (set_model_view).
// Images with a sprite show its picture from assets/ui/ when set_pictures() gave a
// loader and the file exists, else a colour (ui_pictures.h: shown_color).
// Does not offer: game rules.
#pragma once

#include <unordered_map>
#include <string>

#include "platform/handle.h"
#include "platform/math.h"

struct ImDrawList;
struct ImFont;

namespace dealership {

class World;
class GameObject;
struct UiRect;
struct UiScale;
class UiPictures;
class UiFlatFill;

class UiPanels {
 public:
  // `font` is the font text is drawn with (nullptr: ImGui's default).
  void draw(World& world, Vec2 window_size, ImFont* font);
  // Where pictures come from (nullptr: colours only, as without a GL context).
  void set_pictures(UiPictures* pictures) { pictures_ = pictures; }
  // What draws the plain shapes without the font atlas (nullptr: ImGui's own program).
  void set_flat_fill(UiFlatFill* fill) { flat_fill_ = fill; }
  // The frame's turning view for the shown ModelView (GL texture, 0: none), drawn into
  // its rect at `aspect` (width over height).
  void set_model_view(unsigned texture, float aspect) { model_view_ = texture, model_view_aspect_ = aspect; }

 private:
  struct Frame;
  void draw_object(GameObject& object, const UiRect& parent, Frame& frame);
  void draw_visuals(GameObject& object, const UiRect& rect, Frame& frame);
  void draw_widgets(GameObject& object, const UiRect& rect, Frame& frame);
  void draw_children(GameObject& object, const UiRect& rect, Frame& frame);

  // Text being edited, per input field, until the player leaves the field.
  std::unordered_map<ObjectId, std::string> edits_;
  UiPictures* pictures_ = nullptr;
  UiFlatFill* flat_fill_ = nullptr;
  unsigned model_view_ = 0;
  float model_view_aspect_ = 1.0f;
};

}  // namespace dealership
