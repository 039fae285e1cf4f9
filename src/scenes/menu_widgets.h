// Widget makers shared by the main menu scene and the town's pause settings: labels,
// coloured boxes, buttons bound to operations, and the settings panel's tab row with
// its pages.
//
// Offers: MenuUi (makers that name every object, so the protocol and the front end
// reach each by path), build_settings_pages (tabs bound to MainMenue.SettingBtnClick,
// pages filled into MainPanel / settingMainImage), settings_pictures (the pictures
// both settings screens show). Does not offer: layout solving (rects are written in
// the 1280x720 reference space).
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/scene/object.h"
#include "platform/ui/widgets.h"

namespace dealership {

class MainMenue;

struct MenuUi {
  World& w;
  ObjectId menu;   // the object carrying the MainMenue the buttons call

  Text& label(const std::string& name, ObjectId parent, float x, float y, float width, std::string text = {},
              float font_size = 18.0f);
  // An object with a plain-coloured Image.
  GameObject& box(const std::string& name, ObjectId parent, float x, float y, float width, float height,
                  Vec4 color);
  // A button with a dark background and a caption label (its first child).
  Button& button(const std::string& name, ObjectId parent, float x, float y, std::string caption,
                 float width = 160.0f);
  // Binds a click to `op` of `type` on `target` with fixed arguments.
  static void on(Button& b, ObjectId target, const char* type, const char* op, OpArgs args = {});
  // Binds a click to `op` of the MainMenue.
  void on_menu(Button& b, const char* op, OpArgs args = {}) { on(b, menu, "MainMenue", op, std::move(args)); }
};

// A tab row along the top of `panel` (one tab per caption, `tab_width` wide) and one
// page per tab below it, page 0 shown; returns the pages.
std::vector<ObjectId> build_settings_pages(MenuUi& ui, MainMenue& menu, ObjectId panel,
                                           std::span<const char* const> captions, float tab_width,
                                           float page_width, float page_height);

// Puts the settings screens' pictures on `menu` (tabs, controls, graphics, weather, toggle).
void settings_pictures(MainMenue& menu);

}  // namespace dealership
