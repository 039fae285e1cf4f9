// The town's pause menu and GameManager's own settings handlers.
#include <gtest/gtest.h>

#include "menu/main_menue.h"
#include "platform/packages/vehicle/vehicle_settings.h"
#include "platform/packages/weather/weather_system.h"
#include "platform/services/audio.h"
#include "scenes/town_fixture.h"

namespace dealership {
namespace {

using testing::Town;

std::string sprite(Town& t, ObjectId image) { return t.world.component<Image>(image)->sprite; }

TEST(PauseMenu, PauseFreezesTimeAndAudioOpensSettingsPageZeroResumeUndoes) {
  Town t;
  GameManager& gm = t.gm();
  MainMenue& menu = *t.world.component<MainMenue>(gm.settingsMenue);
  menu.SettingBtnClick(2);
  gm.PuaePanel();
  auto& audio = static_cast<NullAudio&>(t.world.audio());
  EXPECT_EQ(t.world.time().time_scale, 0.0);
  EXPECT_TRUE(audio.paused());
  EXPECT_TRUE(t.shown(gm.pausePanel));
  EXPECT_TRUE(t.shown(menu.MainPanel[0]));
  EXPECT_FALSE(t.shown(menu.MainPanel[2]));
  gm.ResumePanel();
  EXPECT_EQ(t.world.time().time_scale, 1.0);
  EXPECT_FALSE(audio.paused());
  EXPECT_FALSE(t.shown(gm.pausePanel));
}

TEST(PauseMenu, ControlsAndQualityButtonsHighlightSelectAndSave) {
  Town t;
  GameManager& gm = t.gm();
  gm.SetMobileController(1);
  EXPECT_EQ(t.world.system<VehicleSettings>().input_mode, MobileInputMode::wheel);
  EXPECT_EQ(t.store().get_int("MobileControls"), 1);
  EXPECT_EQ(sprite(t, gm.controlsBtn[1]), "button_selected");
  gm.SetMobileController(3);
  EXPECT_EQ(t.world.system<VehicleSettings>().input_mode, MobileInputMode::joystick);
  for (ObjectId b : gm.controlsBtn) EXPECT_EQ(sprite(t, b), "button_unselected") << "the joystick lights none";

  gm.SetQulitySetting(0);
  EXPECT_EQ(t.world.graphics().quality_level(), 0);
  EXPECT_EQ(t.store().get_int("SetQuality"), 0);
  EXPECT_EQ(sprite(t, gm.graphicsBtn[0]), "button_selected");
  EXPECT_EQ(sprite(t, gm.graphicsBtn[2]), "button_unselected");
  gm.SetQulitySetting(5);   // no such button: nothing changes
  EXPECT_EQ(t.store().get_int("SetQuality"), 0);
}

TEST(PauseMenu, WeatherChangesNowAndSavesNothingVolumeSaves) {
  Town t;
  GameManager& gm = t.gm();
  WeatherSystem& weather = *t.world.component<WeatherSystem>(gm.weatherSystem);
  const struct { int a; const char* preset; } cases[] = {{1, "Rain"}, {2, "Snow"}, {0, "Clear Sky"}, {7, "Clear Sky"}};
  for (const auto& c : cases) {
    gm.weatherSet(c.a);
    EXPECT_EQ(weather.current_preset(), c.preset) << c.a;
  }
  EXPECT_FALSE(t.store().has_key("weatherSet"));
  gm.SetVolume(0.4f);
  EXPECT_EQ(t.world.audio().master_volume(), 0.4f);
  EXPECT_EQ(t.store().get_float("MasterVolume"), 0.4f);
}

}  // namespace
}  // namespace dealership
