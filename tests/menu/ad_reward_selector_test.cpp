// Rewarded-advert coins: the menu's two buttons, the choice a showing advert keeps,
// and where a late reward lands.
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "menu/ad_reward_selector.h"
#include "menu/menu_fixture.h"
#include "platform/services/adverts.h"

namespace dealership {
namespace {

using testing::Menu;

int coins(Menu& m) { return m.store().get_int("Coins"); }

// Each case builds its own Menu, so both presses start from the 25000 coins of the first-run grant
// and must end at 26000 and 27000.
TEST(AdvertCoins, EachButtonPaysItsCoinsAndRefreshesTheLabel) {
  struct Case { const char* button; int paid; };
  for (const Case& c : {Case{"Reward1000Btn", 1000}, Case{"Reward2000Btn", 2000}}) {
    Menu m;
    m.press(std::string("MainMenue/Canvas/MainButtons/") + c.button);
    EXPECT_EQ(coins(m), 25000 + c.paid) << c.button;
    EXPECT_EQ(m.text(m.menu().coinText), std::to_string(25000 + c.paid)) << c.button;
    EXPECT_TRUE(m.shown(m.menu().coinsAddAnimation)) << c.button;
  }
}

// Calls the buttons' handlers directly. A request that finds no advert must leave the choice at
// None as well as pay nothing, or the choice would outlive an advert that never showed.
TEST(AdvertCoins, NoAdvertLoadedPaysNothing) {
  Menu m;
  m.world.adverts().set_mode(AdvertMode::Fail);
  m.menu().RewardAds1000();
  m.menu().RewardAds2000();
  EXPECT_EQ(coins(m), 25000);
  EXPECT_EQ(AdRewardSelector::_instance->rewardedadspackage, RewardeadsReward::None);
}

TEST(AdvertCoins, APressWhileAnAdvertShowsKeepsWhatThatAdvertPays) {
  Menu m;
  m.world.adverts().set_mode(AdvertMode::Simulated);
  m.menu().RewardAds1000();
  ASSERT_TRUE(m.world.adverts().showing());
  m.menu().RewardAds2000();   // refused: one is showing
  EXPECT_EQ(AdRewardSelector::_instance->rewardedadspackage, RewardeadsReward::coins1000);
  // Long enough for the simulated advert to end and pay. Had the refused press replaced the
  // choice, the sum below would be 27000.
  m.ticks(6 * 60);
  EXPECT_EQ(coins(m), 26000) << "the advert pays the reward it was shown for";
}

TEST(AdvertCoins, ARewardAfterLeavingTheMenuGoesByTheSceneActiveThen) {
  Menu m;
  m.world.adverts().set_mode(AdvertMode::Simulated);
  m.menu().RewardAds1000();
  m.open("Town");   // the menu's selector and MainMenue are gone
  ASSERT_NE(AdRewardSelector::_instance, nullptr);
  // The menu asked for 1000 and this choice is 2000, so the sum paid tells which of the two rules
  // ran.
  AdRewardSelector::_instance->rewardedadspackage = RewardeadsReward::coins2000;   // the town's own choice
  const int before = coins(m);
  m.ticks(6 * 60);
  EXPECT_EQ(coins(m), before + 2000) << "paid by the town's rule, not the menu's 1000";
}

TEST(AdvertCoins, TheTownPaysTwoThousandOnlyForThatChoice) {
  struct Case { RewardeadsReward choice; int paid; };
  for (const Case& c : {Case{RewardeadsReward::coins2000, 2000}, Case{RewardeadsReward::coins1000, 0},
                        Case{RewardeadsReward::repairsalearea, 0}, Case{RewardeadsReward::None, 0}}) {
    Menu m("Town");
    AdRewardSelector::_instance->rewardedadspackage = c.choice;
    const int before = coins(m);
    // Called without showing an advert, so only the town's rule is at work; the choice of 1000
    // coins pays nothing here.
    pay_advert_reward(m.world);
    EXPECT_EQ(coins(m), before + c.paid) << static_cast<int>(c.choice);
    // Checked for the choices that pay nothing too: the label must then show the unchanged sum.
    EXPECT_EQ(m.text(GameManager::instance->totallCoins), std::to_string(before + c.paid));
  }
}

}  // namespace
}  // namespace dealership
