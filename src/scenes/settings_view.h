// The one settings view of the game: every setting's control, built the same way into
// the main menu's settings panel and the town's pause panel, so both offer the same
// controls under the same names (docs/automation.md, "Settings").
//
// Offers: build_settings_view (the tabs and five pages: controls, graphics, display,
// sound, weather), SettingsHandlers (which component the four settings the town handles
// itself call), the view's size.
// Does not offer: the panels around it (main_menu_scene.cpp, settings_panels.cpp).
#pragma once

#include <vector>

#include "platform/handle.h"

namespace dealership {

class MainMenue;
struct UiBuilder;

inline constexpr float kSettingsViewWidth = 920.0f;    // reference pixels
inline constexpr float kSettingsViewHeight = 560.0f;

// The operations the controls, quality, weather and volume controls call. In the menu
// they are the MainMenue's; in the town GameManager's own handlers. Everything else
// (arrows, display toggles, sound toggle, screen fit) calls the panel's MainMenue.
struct SettingsHandlers {
  ObjectId target;
  const char* type;
  const char* controls;   // (int mode)
  const char* quality;    // (int level)
  const char* weather;    // (int weather)
  const char* volume;     // (float) bound on the slider; null: the MainMenue binds it at start
};

// The buttons made for the handlers' choices, by value.
struct SettingsButtons {
  std::vector<ObjectId> controls, quality, weather;
};

// Builds the view into `panel` (kSettingsViewWidth x kSettingsViewHeight); `menu_ui`
// targets the panel's MainMenue `menu`, whose objects it fills.
SettingsButtons build_settings_view(UiBuilder& menu_ui, MainMenue& menu, ObjectId panel,
                                    const SettingsHandlers& handlers);

}  // namespace dealership
