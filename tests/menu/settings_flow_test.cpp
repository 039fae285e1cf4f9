// The town's pause menu and its settings flow.
#include <gtest/gtest.h>

#include "menu/main_menue.h"
#include "menu/settings_flow.h"
#include "platform/packages/vehicle/vehicle_settings.h"
#include "platform/packages/weather/weather_system.h"
#include "platform/services/audio.h"
#include "scenes/town_fixture.h"

namespace dealership {
namespace {

using testing::Town;

// The object must carry an Image; the result of the lookup is used unchecked.
std::string sprite(Town& t, ObjectId image) { return t.world.component<Image>(image)->sprite; }

TEST(PauseMenu, PauseFreezesTimeAndAudioOpensSettingsPageZeroResumeUndoes) {
  Town t;
  SettingsFlow& settings = t.flow<SettingsFlow>();
  MainMenue& menu = *t.world.component<MainMenue>(settings.settingsMenue);
  // Leaves another page open first, so that page zero being shown below is the work of opening the
  // pause panel.
  menu.SettingBtnClick(2);
  settings.PuaePanel();
  // paused() is read through NullAudio, so the cast holds only while the town's world runs with
  // that audio service.
  auto& audio = static_cast<NullAudio&>(t.world.audio());
  // Compared exactly: the scale is set to 0 and back to 1, not faded.
  EXPECT_EQ(t.world.time().time_scale, 0.0);
  EXPECT_TRUE(audio.paused());
  EXPECT_TRUE(t.shown(settings.pausePanel));
  EXPECT_TRUE(t.shown(menu.MainPanel[0]));
  EXPECT_FALSE(t.shown(menu.MainPanel[2]));
  settings.ResumePanel();
  EXPECT_EQ(t.world.time().time_scale, 1.0);
  EXPECT_FALSE(audio.paused());
  EXPECT_FALSE(t.shown(settings.pausePanel));
}

TEST(PauseMenu, ControlsAndQualityButtonsHighlightSelectAndSave) {
  Town t;
  SettingsFlow& settings = t.flow<SettingsFlow>();
  settings.SetMobileController(1);
  EXPECT_EQ(t.world.system<VehicleSettings>().input_mode, MobileInputMode::wheel);
  EXPECT_EQ(t.store().get_int("MobileControls"), 1);
  EXPECT_EQ(sprite(t, settings.controlsBtn[1]), "button_selected");
  settings.SetMobileController(3);
  EXPECT_EQ(t.world.system<VehicleSettings>().input_mode, MobileInputMode::joystick);
  // Control 3 has no entry in controlsBtn. The button lit by the earlier choice of 1 must go dark
  // as well.
  for (ObjectId b : settings.controlsBtn) EXPECT_EQ(sprite(t, b), "button_unselected") << "the joystick lights none";

  settings.SetQulitySetting(0);
  EXPECT_EQ(t.world.graphics().quality_level(), 0);
  EXPECT_EQ(t.store().get_int("SetQuality"), 0);
  EXPECT_EQ(sprite(t, settings.graphicsBtn[0]), "button_selected");
  EXPECT_EQ(sprite(t, settings.graphicsBtn[2]), "button_unselected");
  settings.SetQulitySetting(5);   // no such button: nothing changes
  EXPECT_EQ(t.store().get_int("SetQuality"), 0);
}

// Weather picked in the town lasts only for the visit, so the weatherSet key must not appear in
// the store, while the volume is kept at once.
TEST(PauseMenu, WeatherChangesNowAndSavesNothingVolumeSaves) {
  Town t;
  SettingsFlow& settings = t.flow<SettingsFlow>();
  WeatherSystem& weather = *t.world.component<WeatherSystem>(t.gm().weatherSystem);
  // The 7 stands for a number without a preset. It follows the 0, so the row holds whether such a
  // number is ignored or taken as clear weather; it must not bring rain or snow.
  const struct { int a; const char* preset; } cases[] = {{1, "Rain"}, {2, "Snow"}, {0, "Clear Sky"}, {7, "Clear Sky"}};
  for (const auto& c : cases) {
    settings.weatherSet(c.a);
    EXPECT_EQ(weather.current_preset(), c.preset) << c.a;
  }
  EXPECT_FALSE(t.store().has_key("weatherSet"));
  // The same float goes in and comes out, so comparing for equality works even though 0.4 has no
  // exact binary form.
  settings.SetVolume(0.4f);
  EXPECT_EQ(t.world.audio().master_volume(), 0.4f);
  EXPECT_EQ(t.store().get_float("MasterVolume"), 0.4f);
}

}  // namespace
}  // namespace dealership
