// The settings screens shared by the main menu and the town's pause menu: the tab row
// with its pages and the pictures both show.
//
// Offers: build_settings_pages (tabs bound to MainMenue.SettingBtnClick, pages filled
// into MainPanel / settingMainImage), settings_pictures (the pictures both settings
// screens show), the place of the desktop controls list, kMenuButtonColour (their buttons' background).
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "scenes/ui_builder.h"

namespace dealership {

class MainMenue;

inline constexpr Vec4 kMenuButtonColour{0.22f, 0.26f, 0.34f, 1.0f};

// A tab row along the top of `panel` (one tab per caption, `tab_width` wide) and one
// page per tab below it, page 0 shown; returns the pages. The tabs call `ui`'s target,
// which is the MainMenue `menu`.
std::vector<ObjectId> build_settings_pages(UiBuilder& ui, MainMenue& menu, ObjectId panel,
                                           std::span<const char* const> captions, float tab_width,
                                           float page_width, float page_height);

// The empty place on a controls page where a desktop's window lists its keyboard and
// pad bindings (the game knows no keys; the window draws into this object by name).
inline constexpr std::string_view kDesktopControlsName = "DesktopControls";
void controls_list_place(UiBuilder& ui, ObjectId page, float x, float y, float width, float height);

// Puts the settings screens' pictures on `menu` (tabs, controls, graphics, weather, toggle).
void settings_pictures(MainMenue& menu);

}  // namespace dealership
