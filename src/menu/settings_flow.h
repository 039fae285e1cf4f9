// SettingsFlow: the town's own handlers of the pause menu and its settings buttons, and
// the town's rewarded-advert payout. A part of GameManager (published.h): it sits on
// the GameManager object and its members are reached as GameManager's.
//
// Offers: PuaePanel / ResumePanel (time scale, all audio, the pause panel, settings
// page 0 of the pause menu's MainMenue), SetMobileController and SetQulitySetting for
// the town's buttons, SetVolume, weatherSet (changes the weather now, saves nothing),
// RewardeadsRewardSet (2000 coins for the coins2000 choice); at start, the saved weather.
// Its controls, quality and weather choices also show on the pause menu's MainMenue.
// Does not offer: the panels (scenes/settings_panels.cpp builds them).
#pragma once

#include <vector>

#include "menu/picture.h"
#include "platform/scene/object.h"

namespace dealership {

class MainMenue;

class SettingsFlow final : public Component {
  DEALERSHIP_COMPONENT(SettingsFlow)
 public:
  // --- objects (set by the panels) ---
  ObjectId pausePanel;
  ObjectId settingsMenue;                 // the object carrying the pause menu's MainMenue
  std::vector<ObjectId> controlsBtn;      // touch, wheel, tilt, joystick
  std::vector<ObjectId> graphicsBtn;      // low, medium, high
  Picture buttonSelected, buttonUnselected;

  // Clicks, freezes game time and all audio, shows the pause panel on settings page 0.
  void PuaePanel();
  // Clicks, lets time and audio run again, hides the pause panel.
  void ResumePanel();
  // Selects controls mode `index` for the town's buttons and the vehicle input; saves it.
  void SetMobileController(int index);
  // Quality 0..2: highlights its button, sets the platform level, saves it.
  void SetQulitySetting(int index);
  // Sets the master volume and saves "MasterVolume".
  void SetVolume(float volume);
  // 0 "Clear Sky", 1 "Rain", 2 "Snow" now; other values do nothing; nothing is saved.
  void weatherSet(int a);
  // A rewarded advert's report in the town: 2000 coins for coins2000, else nothing.
  void RewardeadsRewardSet();

  static constexpr int kAdvertCoins = 2000;

  static void describe(Describe<SettingsFlow>& d);

 protected:
  void start() override;

 private:
  MainMenue* pause_menu() const;
};

}  // namespace dealership
