// The main menu: start order, first-run grant, settings restored from the store (and
// in effect on every starting scene), the arrows' cycling, sound toggle, pages and
// tabs, the notice about the save.
#include <gtest/gtest.h>

#include <chrono>

#include "core/sound_manager.h"
#include "menu/settings_flow.h"
#include "menu/main_menue.h"
#include "menu/menu_fixture.h"
#include "menu/settings_keys.h"
#include "platform/packages/vehicle/vehicle_settings.h"
#include "platform/services/analytics.h"
#include "platform/services/audio.h"
#include "platform/store/save_store.h"
#include "platform/store/store_test_support.h"

namespace dealership {
namespace {

using testing::Menu;

// Goes through three starts in one World: an empty store, a store that already has FirstTimeEnter,
// and an emptied store in the town. Only the first may write the 25000 coins.
TEST(MainMenueStart, FirstStartGrantsOnceLaterStartsAndThePauseMenuNever) {
  Menu m;
  EXPECT_EQ(m.store().get_int("Coins"), 25000);
  EXPECT_EQ(m.store().get_int("FirstTimeEnter"), 1);
  EXPECT_EQ(m.text(m.menu().coinText), "25000");
  EXPECT_FALSE(m.shown(m.menu().coinsAddAnimation)) << "hidden after the start's refresh";
  EXPECT_EQ(MainMenue::_instance, &m.menu());

  // Any sum other than 25000 would do: a second grant on the reopened menu would show up as a
  // changed number.
  m.store().set_int("Coins", 7);
  m.open("MainMenue");
  EXPECT_EQ(m.store().get_int("Coins"), 7);
  EXPECT_EQ(m.text(m.menu().coinText), "7");

  // A wiped save in the town: its pause menu starts its MainMenue without granting.
  m.store().delete_all();
  m.open("Town");
  m.world.find_component<SettingsFlow>()->PuaePanel();
  // The checks wait one frame so that whatever the opened panel starts has run; a grant made by
  // that start would have put both keys back.
  m.ticks(1);
  EXPECT_NE(MainMenue::_instance, nullptr) << "the pause menu's one registered";
  EXPECT_FALSE(m.store().has_key("Coins"));
  EXPECT_FALSE(m.store().has_key("FirstTimeEnter"));
}

// The grant changes the coins, so its frame commits at its end like a trade's: a kill
// right after the first menu frame cannot hand the grant out again.
TEST(MainMenueStart, TheFirstRunGrantCommitsWithItsFrame) {
  store_test::TempDir dir;
  World world(WorldConfig{.save_dir = dir.path().string(), .echo_log = false});
  // The clock returns the same instant on each call, so no time ever passes for the store and a
  // commit by interval cannot hide a missing commit at the frame's end.
  world.store().set_real_clock([] { return std::chrono::steady_clock::time_point{}; });  // no interval commit
  ASSERT_TRUE(register_game_scenes(world, DEALERSHIP_SOURCE_ASSETS).ok);
  world.load_scene_now("MainMenue");
  world.tick();
  // Makes sure the grant did happen in this one frame; without it, zero pending changes would
  // prove nothing.
  ASSERT_EQ(world.store().get_int("FirstTimeEnter"), 1);
  EXPECT_EQ(world.store().pending_changes(), 0u) << "the grant waits in memory";
}

// The defaults of -1 are values no setting takes here, so a key that was never written fails the
// check instead of passing as a stored 0. The same values are then checked where they act: input
// mode, quality, volume, labels and pictures.
TEST(MainMenueStart, AFreshInstallStartsOnTouchHighFullVolumeClearAndKm) {
  Menu m;
  MainMenue& menu = m.menu();
  EXPECT_EQ(m.store().get_int("MobileControls", -1), 0);
  EXPECT_EQ(m.store().get_int("SetQuality", -1), 2);
  EXPECT_EQ(m.store().get_float("MasterVolume", -1.0f), 1.0f);
  EXPECT_EQ(m.store().get_int("weatherSet", -1), 0);
  EXPECT_EQ(m.store().get_int("MeterKm", -1), 0);
  EXPECT_EQ(m.world.system<VehicleSettings>().input_mode, MobileInputMode::touch);
  EXPECT_EQ(m.world.graphics().quality_level(), 2);
  EXPECT_EQ(m.world.audio().master_volume(), 1.0f);
  EXPECT_EQ(m.world.component<Slider>(menu.volumeSlider)->value(), 1.0f);
  EXPECT_EQ(m.text(menu.graphicsText), "HIGH");
  EXPECT_EQ(m.text(menu.sytemofUNitText), "KM");
  EXPECT_EQ(m.sprite(menu.controlsBtn[0]), "button_selected");
  EXPECT_EQ(m.sprite(menu.weatherBigImage), "weather_clear");
  EXPECT_TRUE(m.on(menu.weahterSelectedImage[0]));
  EXPECT_FALSE(m.on(menu.weahterSelectedImage[1]));
  EXPECT_FALSE(m.shown(menu.saveNoticePanel)) << "nothing to say about the save";
}

// The joystick is control 3, outside the 0 to 2 that the arrows cycle through, so it has a picture
// but no button of its own. Next from 3 must land on 0 and not count on to 4.
TEST(MainMenueStart, SavedJoystickSelectsItWithNoButtonLitAndNextGoesToTouch) {
  Menu m;
  m.store().set_int("MobileControls", 3);
  m.open("MainMenue");
  MainMenue& menu = m.menu();
  EXPECT_EQ(menu.ControlcurrentIndex, 3);
  EXPECT_EQ(m.world.system<VehicleSettings>().input_mode, MobileInputMode::joystick);
  for (ObjectId button : menu.controlsBtn) EXPECT_EQ(m.sprite(button), "button_unselected");
  EXPECT_EQ(m.sprite(menu.controlMainImage), "controls_joystick");
  menu.NextControl();
  EXPECT_EQ(menu.ControlcurrentIndex, 0);
  EXPECT_EQ(m.store().get_int("MobileControls"), 0);
  EXPECT_EQ(m.world.system<VehicleSettings>().input_mode, MobileInputMode::touch);
  EXPECT_EQ(m.sprite(menu.controlsBtn[0]), "button_selected");
}

// Pointers to members let one loop run arrows that work on different fields. For the row "controls
// next wraps" the loop sets ControlcurrentIndex to 2, calls NextControl and expects 0. The
// settings with two values flip between 0 and 1 whichever arrow is used.
TEST(MainMenueCycling, ArrowsFollowTheTable) {
  struct Case {
    const char* what;
    int MainMenue::*value;
    void (MainMenue::*arrow)();
    int from, to;
  };
  const Case cases[] = {
      {"controls next", &MainMenue::ControlcurrentIndex, &MainMenue::NextControl, 0, 1},
      {"controls next wraps", &MainMenue::ControlcurrentIndex, &MainMenue::NextControl, 2, 0},
      {"controls next from joystick", &MainMenue::ControlcurrentIndex, &MainMenue::NextControl, 3, 0},
      {"controls previous wraps", &MainMenue::ControlcurrentIndex, &MainMenue::PreviousControl, 0, 2},
      {"controls previous from joystick", &MainMenue::ControlcurrentIndex, &MainMenue::PreviousControl, 3, 2},
      {"graphics next", &MainMenue::graphicscurrentIndex, &MainMenue::NextGraphics, 1, 2},
      {"graphics next wraps", &MainMenue::graphicscurrentIndex, &MainMenue::NextGraphics, 2, 0},
      {"graphics previous", &MainMenue::graphicscurrentIndex, &MainMenue::Previousgraphics, 2, 1},
      {"graphics previous wraps", &MainMenue::graphicscurrentIndex, &MainMenue::Previousgraphics, 0, 2},
      {"units next", &MainMenue::systemofUnit, &MainMenue::NextSystemOfUNit, 0, 1},
      {"units next flips back", &MainMenue::systemofUnit, &MainMenue::NextSystemOfUNit, 1, 0},
      {"units previous", &MainMenue::systemofUnit, &MainMenue::PreviousSystemOfUnit, 0, 1},
      {"units previous flips back", &MainMenue::systemofUnit, &MainMenue::PreviousSystemOfUnit, 1, 0},
      {"haptics next", &MainMenue::HypticUnit, &MainMenue::NextHyptic, 0, 1},
      {"haptics previous", &MainMenue::HypticUnit, &MainMenue::Previoushyptic, 1, 0},
      {"aliasing previous", &MainMenue::ALIASING, &MainMenue::PreviousALIASING, 0, 1},
      {"shadow next", &MainMenue::shadow, &MainMenue::Nextantishadow, 1, 0},
      {"post previous", &MainMenue::postprossing, &MainMenue::Previouspostprossing, 0, 1},
      {"hdr next", &MainMenue::hdr, &MainMenue::NextHDr, 0, 1},
  };
  Menu m;
  MainMenue& menu = m.menu();
  for (const Case& c : cases) {
    // The start value is written straight into the field, so a row does not depend on where the
    // row before it left the shared menu.
    menu.*c.value = c.from;
    (menu.*c.arrow)();
    EXPECT_EQ(menu.*c.value, c.to) << c.what;
  }
}

// Separates two kinds of arrow: quality and units write the store as well as their label, while
// haptics and HDR change the label alone. Reopening the menu shows the difference.
TEST(MainMenueCycling, ArrowsWriteLabelsAndSaveOnlyTheKeptSettings) {
  Menu m;
  MainMenue& menu = m.menu();
  // A fresh store starts at quality 2, so one step forward wraps to 0.
  menu.NextGraphics();   // HIGH -> LOW
  EXPECT_EQ(m.text(menu.graphicsText), "LOW");
  EXPECT_EQ(m.world.graphics().quality_level(), 0);
  EXPECT_EQ(m.store().get_int("SetQuality"), 0);
  EXPECT_EQ(m.sprite(menu.graphicsBigImage), "graphics_low");
  menu.NextSystemOfUNit();
  EXPECT_EQ(m.text(menu.sytemofUNitText), "METERS");
  EXPECT_EQ(m.store().get_int("MeterKm"), 1);
  menu.NextHyptic();
  menu.NextHDr();
  EXPECT_EQ(m.text(menu.hypticsytemofunit), "OFF");
  EXPECT_EQ(m.text(menu.hdrtext), "DISABLE");
  menu.PreviousHDR();
  EXPECT_EQ(m.text(menu.hdrtext), "ENABLE");
  // Label-only toggles are not kept: a new start shows the built labels again.
  m.open("MainMenue");
  EXPECT_EQ(m.text(m.menu().hypticsytemofunit), "ON");
  // The units label survives the restart because MeterKm was saved as 1, while the haptics label
  // above is back at its built text.
  EXPECT_EQ(m.text(m.menu().sytemofUNitText), "METERS");
}

TEST(MainMenueSettings, WeatherChoiceKeepsTheGraphicsCycle) {
  Menu m;
  MainMenue& menu = m.menu();
  menu.Previousgraphics();   // 2 -> 1
  // The weather number differs from the graphics index on purpose. If the choice leaked into
  // graphicscurrentIndex, the index would be 2 and the NextGraphics below would wrap to 0 instead
  // of reaching 2.
  menu.SetWeahterSetting(2);
  EXPECT_EQ(menu.graphicscurrentIndex, 1);
  EXPECT_EQ(m.store().get_int("weatherSet"), 2);
  EXPECT_TRUE(m.on(menu.weahterSelectedImage[2]));
  EXPECT_FALSE(m.on(menu.weahterSelectedImage[0]));
  menu.NextGraphics();
  EXPECT_EQ(menu.graphicscurrentIndex, 2);
}

// The argument is also the index of the mark that lights up: 0 is off, 1 is on. Switching off
// saves a volume of 0, which is what the slider must show at the next start.
TEST(MainMenueSettings, SoundToggleOffSilencesAndIsTheSlidersValueNextStart) {
  Menu m;
  m.menu().SounClickToggle(0);
  EXPECT_EQ(m.world.audio().master_volume(), 0.0f);
  EXPECT_EQ(m.store().get_float("MasterVolume", -1.0f), 0.0f);
  EXPECT_TRUE(m.on(m.menu().toggleOn[0]));
  EXPECT_FALSE(m.on(m.menu().toggleOn[1]));
  EXPECT_EQ(m.sprite(m.menu().toggleImage), "sound_off");
  m.open("MainMenue");
  EXPECT_EQ(m.world.component<Slider>(m.menu().volumeSlider)->value(), 0.0f);
  EXPECT_EQ(m.world.audio().master_volume(), 0.0f);
  // The saved volume is 0 by now, so the full volume expected next comes from the toggle and not
  // from the store.
  m.menu().SounClickToggle(1);
  EXPECT_EQ(m.world.audio().master_volume(), 1.0f);
}

// Opens the slider's own page before moving it, as a player has to. 0.25 has an exact binary form,
// so the volume and the saved value can be compared for equality.
TEST(MainMenueSettings, TheSliderSetsAndSavesTheVolume) {
  Menu m;
  m.press("MainMenue/Canvas/SettingsPanel/SoundTab");
  ASSERT_TRUE(m.world.component<Slider>(m.menu().volumeSlider)->slide(0.25f));
  EXPECT_EQ(m.world.audio().master_volume(), 0.25f);
  EXPECT_EQ(m.store().get_float("MasterVolume"), 0.25f);
}

// The toggle shows what is heard from the start, and follows the slider to silence and
// back, in the menu and in the town's pause panel (whose slider GameManager handles).
TEST(MainMenueSettings, TheSoundToggleShowsTheVolumeFromTheStartAndFollowsTheSlider) {
  Menu m;
  // Checks both marks and the picture, since the two marks must never be lit together. Here a is
  // the index of the lit one: 1 when something is heard, 0 when silent.
  const auto shows = [&m](MainMenue& menu, int a, const char* picture) {
    EXPECT_EQ(m.on(menu.toggleOn[0]), a == 0);
    EXPECT_EQ(m.on(menu.toggleOn[1]), a == 1);
    EXPECT_EQ(m.sprite(menu.toggleImage), picture);
  };
  shows(m.menu(), 1, "sound_on");
  m.press("MainMenue/Canvas/SettingsPanel/SoundTab");
  ASSERT_TRUE(m.world.component<Slider>(m.menu().volumeSlider)->slide(0.0f));
  shows(m.menu(), 0, "sound_off");
  m.open("MainMenue");
  shows(m.menu(), 0, "sound_off");

  // Half volume is neither silent nor full, so the town's toggle must read it as on: what counts
  // is whether the volume is above zero.
  m.store().set_float("MasterVolume", 0.5f);
  m.open("Town");
  m.world.find_component<SettingsFlow>()->PuaePanel();
  m.ticks(1);
  // The instance is read only after the town's panel has opened and run a frame, since the one
  // from the menu scene went away with that scene.
  MainMenue& pause = *MainMenue::_instance;
  shows(pause, 1, "sound_on");
  m.world.find_component<SettingsFlow>()->SetVolume(0.0f);
  shows(pause, 0, "sound_off");
}

TEST(MainMenuePages, ATabShowsItsPageOnlyAndHighlightsItself) {
  Menu m;
  MainMenue& menu = m.menu();
  menu.SettingBtnClick(3);
  // Goes over all the pages, because opening one must also close whichever was open before.
  for (std::size_t i = 0; i < menu.MainPanel.size(); ++i) EXPECT_EQ(m.shown(menu.MainPanel[i]), i == 3) << i;
  for (std::size_t i = 0; i < menu.settingMainImage.size(); ++i) {
    EXPECT_EQ(m.sprite(menu.settingMainImage[i]), i == 3 ? "tab_selected" : "tab_unselected") << i;
    // The label is taken as the tab image's first child, so a child placed before it in the scene
    // would break this lookup.
    const Text& label = *m.world.component<Text>(m.world.get(menu.settingMainImage[i]).children().front());
    // The red channel alone tells black (0) from white (1).
    EXPECT_EQ(label.color.r, i == 3 ? 0.0f : 1.0f) << "selected black, others white";
  }
  menu.MainColorChange(1);
  EXPECT_EQ(m.sprite(menu.MainImageSlected[1]), "menu_selected");
  EXPECT_EQ(m.sprite(menu.MainImageSlected[0]), "menu_unselected");
  // The main buttons colour their text the other way round from the tabs: the selected one is
  // white and the other black.
  EXPECT_EQ(m.world.component<Text>(menu.selctedText[1])->color.r, 1.0f);
  EXPECT_EQ(m.world.component<Text>(menu.selctedText[0])->color.r, 0.0f);
}

TEST(MainMenueButtons, PlayReportsAndOpensTheTownQuitAsksToQuitScalingSwitches) {
  Menu m;
  // Empties the list of events reported during the start, so that the next take_new returns only
  // what the press reported.
  m.world.analytics().take_new();
  m.press("MainMenue/Canvas/MainButtons/PlayBtn");
  const auto events = m.world.analytics().take_new();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "start_game");
  // The press only asks for the town; the scene changes during the next frame.
  m.ticks(1);
  EXPECT_EQ(m.world.active_scene(), "Town");

  m.open("MainMenue");
  Canvas& canvas = *m.world.component<Canvas>(m.menu().canvasScaler);
  m.menu().Expandmode();
  EXPECT_EQ(canvas.match_mode, Canvas::ScreenMatch::Expand);
  m.menu().NormalMode();
  EXPECT_EQ(canvas.match_mode, Canvas::ScreenMatch::MatchWidthOrHeight);
  m.press("MainMenue/Canvas/MainButtons/AchievementsBtn");
  EXPECT_TRUE(m.world.find_path("MainMenue/Canvas/achievementPanel")->active_in_hierarchy());
  m.press("MainMenue/Canvas/achievementPanel/AchievementsCloseBtn");
  EXPECT_FALSE(m.world.find_path("MainMenue/Canvas/achievementPanel")->active_in_hierarchy());
  EXPECT_TRUE(m.world.find_path("MainMenue/Canvas/SettingsPanel")->active_in_hierarchy());
  // Read before the press, so the request seen afterwards can only come from the quit button.
  EXPECT_FALSE(m.world.quit_requested());
  m.press("MainMenue/Canvas/MainButtons/QuitBtn");
  EXPECT_TRUE(m.world.quit_requested());
}

// The splash scene has no MainMenue to take the instance over, so a pointer left behind would
// refer to a destroyed object.
TEST(MainMenueLifetime, InstanceIsClearedWithItsScene) {
  Menu m;
  ASSERT_NE(MainMenue::_instance, nullptr);
  m.open("Splash");
  EXPECT_EQ(MainMenue::_instance, nullptr);
}

// What became of the save reaches the player on screen; OK puts the notice away.
TEST(MainMenueSaveNotice, ASecondGameIsToldInTheMenuAndLeavesTheOtherGamesSaveAlone) {
  store_test::TempDir dir;
  {
    // This store stands for the first game. It opens the folder before the Menu does and stays
    // open for the whole block, which makes the Menu the second user of the save.
    SaveStore other(dir.path());
    other.set_int("Coins", 777);
    other.set_int("FirstTimeEnter", 1);
    other.commit();
    Menu m("MainMenue", WorldConfig{.save_dir = dir.path(), .echo_log = false});
    EXPECT_TRUE(m.shown(m.menu().saveNoticePanel));
    EXPECT_NE(m.text(m.menu().saveNoticeText).find("Another copy of the game is using the save"), std::string::npos)
        << m.text(m.menu().saveNoticeText);
    m.press("MainMenue/Canvas/saveNoticePanel/SaveNoticeOkBtn");
    m.ticks(1);
    EXPECT_FALSE(m.shown(m.menu().saveNoticePanel));
  }
  // Read once both users have closed. A grant written by the second game would have replaced the
  // 777 with 25000.
  EXPECT_EQ(SaveStore(dir.path()).get_int("Coins"), 777);
}

TEST(MainMenueSaveNotice, ADamagedSaveIsToldWhereItWentAGoodOneSaysNothing) {
  store_test::TempDir dir;
  // Puts bytes that cannot be read as a save where the store looks for one, before the first game
  // opens the folder.
  store_test::write_bytes(dir.path() / "save.db", "not a save file\n");
  {
    Menu m("MainMenue", WorldConfig{.save_dir = dir.path(), .echo_log = false});
    ASSERT_TRUE(m.store().status().moved_aside.has_value());
    EXPECT_TRUE(m.shown(m.menu().saveNoticePanel));
    // The notice must name the very path the store reports, so the player can find the file that
    // was set aside.
    EXPECT_NE(m.text(m.menu().saveNoticeText).find(m.store().status().moved_aside->string()), std::string::npos);
  }
  // Starts after the first game has closed and finds the save that game made in place of the
  // damaged one. The text must be empty too, not just hidden.
  Menu again("MainMenue", WorldConfig{.save_dir = dir.path(), .echo_log = false});
  EXPECT_FALSE(again.shown(again.menu().saveNoticePanel));
  EXPECT_EQ(again.text(again.menu().saveNoticeText), "");
}

// The kept settings are in effect on whichever scene the game starts, not only after
// the menu ran (a town opened directly used to draw at HIGH).
TEST(SavedSettings, EveryStartingSceneAppliesTheKeptQualityVolumeAndControls) {
  for (const char* scene : {"Splash", "MainMenue", "Town"}) {
    SCOPED_TRACE(scene);
    // A new folder for each scene, so what one start writes cannot help the next.
    store_test::TempDir dir;
    {
      // No commit is called, so the test counts on the store's destruction at the end of this
      // block to write the values. It must also be closed before the Menu opens the same folder,
      // or the Menu would be a second user. All three values differ from the fresh ones of 2, 1.0
      // and 0.
      SaveStore kept(dir.path());
      kept.set_int("SetQuality", 0);
      kept.set_float("MasterVolume", 0.25f);
      kept.set_int("MobileControls", 2);
    }
    Menu m(scene, WorldConfig{.save_dir = dir.path(), .echo_log = false});
    EXPECT_EQ(m.world.graphics().quality_level(), 0);
    EXPECT_EQ(m.world.audio().master_volume(), 0.25f);
    EXPECT_EQ(m.world.system<VehicleSettings>().input_mode, MobileInputMode::gyro);
  }
}

}  // namespace
}  // namespace dealership
