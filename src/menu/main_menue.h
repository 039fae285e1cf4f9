// MainMenue: the main menu and its settings pages; the same component sits on the
// settings panel of the town's pause menu (there it grants no coins).
//
// Offers: the scene-wide `_instance` (registered at start when none is, cleared when
// its object goes), the coin display (UpdateCoins), the first-run grant of 25000
// coins, the settings and their saved keys (controls, quality, units, volume, sound
// toggle, weather) restored at start in a fixed order, the next/previous arrows of
// each setting (see the cycling table in the .cpp), the five label-only toggles,
// the interface scaling mode, the settings pages and tab highlights, the
// achievements button, the two rewarded-advert buttons, PlayGame and Qutite; in the
// menu scene, the store's notice about the save (read-only, held by another game,
// moved or copied aside) on its panel.
// Does not offer: loading the town (the Play button's own listener does that), the
// panels (scenes/main_menu_scene.cpp and scenes/settings_panels.cpp build them).
#pragma once

#include <vector>

#include "menu/picture.h"
#include "platform/scene/object.h"

namespace dealership {

class MainMenue : public Component {
  DEALERSHIP_COMPONENT(MainMenue)
 public:
  static inline MainMenue* _instance = nullptr;

  // --- state (all 0 when created) ---
  int ControlcurrentIndex = 0;    // 0 touch, 1 wheel, 2 tilt, 3 joystick
  int graphicscurrentIndex = 0;   // 0 low .. 2 high
  int systemofUnit = 0;           // 0 kilometres, 1 metres
  int HypticUnit = 0;             // 0 on, 1 off
  int ALIASING = 0, shadow = 0, postprossing = 0, hdr = 0;   // 0 enabled, 1 disabled

  // --- interface (set by the scene) ---
  ObjectId coinText, coinsAddAnimation;
  ObjectId controlMainImage, controlsmallImage;          // Images: the mode's large and small picture
  std::vector<Picture> controlBiggImage, controlsmalImage;   // per controls mode
  std::vector<ObjectId> controlsBtn;                     // one button per mode (the joystick's never lit)
  std::vector<Picture> controlsSelted, controlsunlSelected;  // per button
  ObjectId graphicsBigImage, graphicsText;
  std::vector<ObjectId> graphicsBtn;                     // one button per quality level, lit like controlsBtn
  std::vector<Picture> graphicsBiggImage;                // per quality level
  ObjectId sytemofUNitText, hypticsytemofunit, ALIASINGtext, shadowtext, postprossingtext, hdrtext;
  ObjectId volumeSlider;
  ObjectId toggleImage;
  std::vector<Picture> toggleselcted;                    // 0 silent, 1 sound
  std::vector<ObjectId> toggleOn;                        // the toggle's two marks
  ObjectId weatherBigImage;
  std::vector<Picture> weatherBigImageSet;               // 0 clear, 1 rain, 2 snow
  std::vector<ObjectId> weahterSelectedImage;            // the three selection marks
  ObjectId canvasScaler;                                 // the Canvas whose match mode switches
  std::vector<ObjectId> MainPanel;                       // the settings pages
  std::vector<ObjectId> settingMainImage;                // page tabs; first child: the tab's label
  Picture settingManselected, settingManUnselected;
  std::vector<ObjectId> MainImageSlected, selctedText;  // the second tab row and its labels
  Picture SelectedImageSlectec, SelectedImageUnSelect;
  ObjectId saveNoticePanel, saveNoticeText;            // what became of the save, when it matters

  static constexpr int kFirstRunCoins = 25000;
  static constexpr int kDefaultQuality = 2;
  static constexpr float kDefaultVolume = 1.0f;
  static constexpr int kAdvertCoinsSmall = 1000;
  static constexpr int kAdvertCoinsLarge = 2000;

  // --- operations (button handlers unless noted) ---
  // Writes "Coins" into coinText and shows coinsAddAnimation (also called by rewards).
  void UpdateCoins();
  // Opens the achievements panel.
  void AchivementOPen();
  void NextControl();
  void PreviousControl();
  // Selects controls mode `index` (pictures, button highlight, vehicle input) and saves it.
  void SetMobileController(int index);
  // Shows mode `index` as chosen (pictures, button highlight; the arrows go on from it)
  // and nothing else: the town's own handler keeps the pause menu's view in step.
  void show_controls(int index);
  void NextGraphics();
  void Previousgraphics();
  // Selects quality `index` (picture, label, button highlight, platform level) and saves it.
  void SetQulitySetting(int index);
  // Shows quality `index` as chosen (picture, label, button highlight; the arrows go on
  // from it) and nothing else.
  void show_quality(int index);
  void NextSystemOfUNit();
  void PreviousSystemOfUnit();
  // Writes the units label for `a` (1 "METERS", else "KM"), saves "MeterKm", clicks.
  void SytemofUnitscheck(int a);
  void NextHyptic();
  void Previoushyptic();
  void NextantiALIASING();
  void PreviousALIASING();
  void Nextantishadow();
  void Previousshadow();
  void NextPostprossing();
  void Previouspostprossing();
  void NextHDr();
  void PreviousHDR();
  // Sets the master volume and saves "MasterVolume" (the slider's handler).
  void SetVolume(float volume);
  // Sound off (0) or on (1): marks, picture, saved volume and master volume.
  void SounClickToggle(int a);
  // Shows sound off (0) or on (1) as chosen (marks, picture) and nothing else.
  void show_sound(int a);
  // Shows weather `index` as chosen and saves "weatherSet"; the town applies it.
  void SetWeahterSetting(int index);
  // Shows weather `index` as chosen (picture, mark) and nothing else.
  void show_weather(int index);
  void Expandmode();
  void NormalMode();
  // Shows settings page `a` only and highlights its tab; clicks.
  void SettingBtnClick(int a);
  // The same without the click (a scene opening on a page).
  void show_settings_page(int a);
  // Highlights entry `a` of the second tab row.
  void MainColorChange(int a);
  // Chooses 1000 / 2000 coins and shows a rewarded advert, when one is ready.
  void RewardAds1000();
  void RewardAds2000();
  // Reports "start_game" and clicks (the button itself loads the town).
  void PlayGame();
  // Asks the application to quit.
  void Qutite();

  static void describe(Describe<MainMenue>& d);

 protected:
  void start() override;
  void on_destroy() override;

 private:
  void flip(int MainMenue::*value, bool next, ObjectId MainMenue::*label);
  void show_save_notice();
  void request_reward(int choice);
};

// Controls mode 0..3 -> the vehicle package's mobile input mode (touch, wheel, gyro,
// joystick); false and no change for other values.
bool select_mobile_input(World& world, int index);

// Sets the master volume and saves what the mixer holds (0..1) as "MasterVolume".
void save_master_volume(World& world, float volume);

}  // namespace dealership
