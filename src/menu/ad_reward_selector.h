// AdRewardSelector: which reward the next rewarded advert pays, and the menu's payout.
//
// Offers: the enumeration RewardeadsReward, the scene-wide `_instance` (registered when
// created, cleared when its object goes), RewardeadsRewardSet (the main menu's payout:
// 1000 or 2000 coins), and pay_advert_reward(), the one place an advert's reward report
// lands: it goes to the scene active when the reward arrives ("MainMenue": this
// component; any other: GameManager.RewardeadsRewardSet), never to a scene that is gone.
// Does not offer: showing adverts (the adverts service) or choosing (the menu's buttons).
#pragma once

#include "platform/scene/object.h"

namespace dealership {

enum class RewardeadsReward { None = 0, coins1000 = 1, coins2000 = 2, repairsalearea = 3 };

class AdRewardSelector : public Component {
  DEALERSHIP_COMPONENT(AdRewardSelector)
 public:
  static inline AdRewardSelector* _instance = nullptr;

  RewardeadsReward rewardedadspackage = RewardeadsReward::None;

  // Pays the chosen coins into "Coins" and refreshes the menu's coin label.
  void RewardeadsRewardSet();

  static void describe(Describe<AdRewardSelector>& d);

 protected:
  void awake() override;
  void on_destroy() override;
};

// The adverts service's reward report: routed by the scene active now.
void pay_advert_reward(World& world);

}  // namespace dealership
