#include "menu/settings_flow.h"

#include <array>

#include "core/car_keys.h"
#include "core/game_manager.h"
#include "core/money.h"
#include "core/sound_manager.h"
#include "menu/ad_reward_selector.h"
#include "menu/main_menue.h"
#include "menu/settings_keys.h"
#include "platform/packages/weather/weather_system.h"
#include "platform/scene/world.h"
#include "platform/services/audio.h"
#include "platform/store/save_store.h"

namespace dealership {
namespace {

// "weatherSet" value -> the weather package's preset name.
constexpr std::array kWeatherNames = {"Clear Sky", "Rain", "Snow"};
constexpr int kQualityLevels = 3;
constexpr int kHighlightedControls = 3;   // the joystick's button is never highlighted

}  // namespace


void SettingsFlow::start() { weatherSet(world().store().get_int(keys::weatherSet)); }

void SettingsFlow::PuaePanel() {
  SoundManager::cue(&SoundManager::BTNClick);
  world().time().time_scale = 0.0;
  world().audio().set_paused(true);
  world().set_active(pausePanel, true);
  if (MainMenue* menu = world().component<MainMenue>(settingsMenue)) menu->SettingBtnClick(0);
}

void SettingsFlow::ResumePanel() {
  SoundManager::cue(&SoundManager::BTNClick);
  world().time().time_scale = 1.0;
  world().audio().set_paused(false);
  world().set_active(pausePanel, false);
}

// The pause menu's MainMenue shows the same settings beside these buttons (its pictures,
// labels and marks): it is kept in step, or it would still show the choice it opened on.
MainMenue* SettingsFlow::pause_menu() const { return world().component<MainMenue>(settingsMenue); }

void SettingsFlow::SetMobileController(int index) {
  const bool known = select_mobile_input(world(), index);
  show_choice(world(), controlsBtn, known && index < kHighlightedControls ? index : -1, buttonSelected,
              buttonUnselected);
  if (MainMenue* menu = pause_menu()) menu->show_controls(index);
  world().store().set_int(keys::MobileControls, index);
}

void SettingsFlow::SetQulitySetting(int index) {
  // The buttons offer 0..2 only; anything else is a wiring mistake, refused quietly.
  if (index < 0 || index >= kQualityLevels) return;
  show_choice(world(), graphicsBtn, index, buttonSelected, buttonUnselected);
  if (MainMenue* menu = pause_menu()) menu->show_quality(index);
  world().graphics().set_quality_level(index);
  world().store().set_int(keys::SetQuality, index);
}

void SettingsFlow::SetVolume(float volume) {
  save_master_volume(world(), volume);
  if (MainMenue* menu = pause_menu()) menu->show_sound(volume > 0.0f ? 1 : 0);
}

void SettingsFlow::weatherSet(int a) {
  if (a < 0 || a >= static_cast<int>(kWeatherNames.size())) return;   // the package's own default stays
  if (MainMenue* menu = pause_menu()) menu->show_weather(a);
  const GameManager* gm = GameManager::beside(*this);
  if (WeatherSystem* weather = gm ? world().component<WeatherSystem>(gm->weatherSystem) : nullptr) {
    weather->change_weather(kWeatherNames[static_cast<std::size_t>(a)]);
  }
}

void SettingsFlow::RewardeadsRewardSet() {
  AdRewardSelector* selector = AdRewardSelector::_instance;
  if (!selector || selector->rewardedadspackage != RewardeadsReward::coins2000) return;
  // Paid: the choice is spent, so a later advert of another kind does not pay it again.
  selector->rewardedadspackage = RewardeadsReward::None;
  money::add_coins(world().store(), kAdvertCoins);
  if (GameManager* gm = GameManager::beside(*this)) gm->UpdateAmount(0);
}

void SettingsFlow::describe(Describe<SettingsFlow>& d) {
  d.part_of("GameManager")
      .op(MEMBER(PuaePanel))
      .op(MEMBER(ResumePanel))
      .op(MEMBER(SetMobileController))
      .op(MEMBER(SetQulitySetting))
      .op(MEMBER(SetVolume))
      .op(MEMBER(weatherSet))
      .op(MEMBER(RewardeadsRewardSet))
      .ref(MEMBER(pausePanel))
      .ref(MEMBER(settingsMenue))
      .ref(MEMBER(controlsBtn))
      .ref(MEMBER(graphicsBtn));
}

}  // namespace dealership
