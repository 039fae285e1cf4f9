#include "menu/ad_reward_selector.h"

#include "core/money.h"
#include "menu/main_menue.h"
#include "menu/settings_flow.h"
#include "platform/scene/world.h"
#include "platform/store/save_store.h"

namespace dealership {

void AdRewardSelector::awake() {
  if (!_instance) _instance = this;
}

void AdRewardSelector::on_destroy() {
  // A reward arriving after the scene went must not reach this component.
  if (_instance == this) _instance = nullptr;
}

void AdRewardSelector::RewardeadsRewardSet() {
  int coins = 0;
  if (rewardedadspackage == RewardeadsReward::coins1000) coins = MainMenue::kAdvertCoinsSmall;
  if (rewardedadspackage == RewardeadsReward::coins2000) coins = MainMenue::kAdvertCoinsLarge;
  if (coins == 0) return;   // other choices pay nothing here
  rewardedadspackage = RewardeadsReward::None;   // spent: it pays once
  money::add_coins(world().store(), coins);
  if (MainMenue::_instance) MainMenue::_instance->UpdateCoins();
}

void pay_advert_reward(World& world) {
  // Looked up when the reward arrives: a simulated advert pays seconds after the press,
  // by which time the player may have left the menu.
  if (world.active_scene() == "MainMenue") {
    if (AdRewardSelector::_instance) AdRewardSelector::_instance->RewardeadsRewardSet();
    return;
  }
  if (SettingsFlow* town = world.find_component<SettingsFlow>()) town->RewardeadsRewardSet();
}

void AdRewardSelector::describe(Describe<AdRewardSelector>& d) {
  d.computed("rewardedadspackage", [](const AdRewardSelector& s) { return static_cast<int>(s.rewardedadspackage); })
      .op(MEMBER(RewardeadsRewardSet));
}

}  // namespace dealership
