#include <gtest/gtest.h>

#include <vector>

#include "auction/auction_week_timer.h"
#include "core/car_keys.h"
#include "core/day_keys.h"
#include "core/day_rules.h"
#include "core/ui_sample.h"
#include "core/week_countdown.h"
#include "garage/driving_fixture.h"
#include "platform/packages/weather/weather_system.h"

namespace dealership {
namespace {

using testing::DrivingTown;

// Records what the day asks of the week countdown; put on the GameManager object.
struct FakeWeek final : Component, WeekCountdown {
  DEALERSHIP_COMPONENT(FakeWeek)
 public:
  float left = 100000.0f;
  std::vector<float> set;
  std::vector<bool> images;
  float RemainingTime() const override { return left; }
  void SetRemainingTime(float seconds) override {
    set.push_back(seconds);
    left = seconds;
  }
  void ShowCountdownImage(bool shown) override { images.push_back(shown); }
};

struct Day : DrivingTown {
  UISample& day() { return *UISample::_instance; }
  // A week countdown beside this scene's GameManager.
  FakeWeek& week() {
    if (FakeWeek* w = gm().object().get_component<FakeWeek>()) return *w;
    // The town's own countdown (the auction's) steps aside for the recorder.
    if (auto* real = dynamic_cast<Component*>(WeekCountdown::beside(gm()))) gm().object().remove_component(*real);
    return gm().object().add_component<FakeWeek>();
  }
  TimeOfDay& clock() { return *world.get(gm().weatherSystem).get_component<TimeOfDay>(); }
  void at(float hours) {
    clock().set_hours(hours);
    ticks(1);
  }
  // The town again on day `n` of a game whose office is named.
  void day_number(int n) {
    store().set_int("FirsttimeDoorOpen", 1);
    store().set_int(keys::DayCount, n);
    load();
  }
};

TEST(UISample, SleepShortensTheWeekOnceAndLeavesTheCarBeforeTheReload) {
  Day town;
  FakeWeek& week = town.week();
  town.store().set_int(keys::DayCount, 3);
  town.drive(0);
  ASSERT_TRUE(town.gm().isDriving);
  town.at(18.4f);
  ASSERT_TRUE(town.shown(town.day().sleepPanel));
  town.day().OKSleep();
  town.day().OKSleep();   // a second press before the reload counts for nothing
  EXPECT_EQ(week.set, std::vector<float>{100000.0f - day_rules::kSleepWeekSeconds});
  EXPECT_EQ(town.store().get_int(keys::DayCount), 4);
  EXPECT_FALSE(town.gm().isDriving) << "out of the car at once, not after the reload";
  EXPECT_EQ(town.world.active_scene(), "Town");
}

TEST(UISample, TheAuctionWindowHidesTheWeekCountdownAndItsCloseRestartsTheWeek) {
  Day town;
  town.day_number(7);
  FakeWeek& week = town.week();
  town.at(10.5f);
  ASSERT_FALSE(week.images.empty());
  EXPECT_FALSE(week.images.back()) << "the countdown's image goes while the hall is open";
  EXPECT_TRUE(week.set.empty());
  town.at(15.2f);
  EXPECT_EQ(week.set, std::vector<float>{day_rules::kWeekAfterAuction});
  EXPECT_TRUE(week.images.back());
  town.at(15.5f);
  EXPECT_EQ(week.set.size(), 1u) << "the day closes once";
}

// The day's singletons are the live scene's: a reload registers the new ones, and
// leaving the town leaves none behind to dangle.
TEST(UISample, TheDaySingletonsBelongToTheLiveScene) {
  Day town;
  ASSERT_NE(UISample::_instance, nullptr);
  ASSERT_NE(AuctionWeekTimer::instance, nullptr);
  const ObjectId first = UISample::_instance->object_id();
  town.load();
  ASSERT_NE(UISample::_instance, nullptr);
  EXPECT_NE(UISample::_instance->object_id(), first);
  EXPECT_TRUE(town.world.find(UISample::_instance->object_id())) << "the new scene's";
  town.world.load_scene_now("MainMenue");
  town.ticks(1);
  EXPECT_EQ(UISample::_instance, nullptr);
  EXPECT_EQ(AuctionWeekTimer::instance, nullptr);
}

TEST(UISample, AnOrdinaryDayNeverOpensTheWindowAndWakesWithoutTheCard) {
  Day town;
  town.day_number(2);
  FakeWeek& week = town.week();
  town.at(12.0f);
  EXPECT_FALSE(town.day().startAuction);
  EXPECT_TRUE(week.images.empty());
  EXPECT_FALSE(town.shown(town.day().timeline));
  EXPECT_FALSE(town.shown(town.day().auctiondayStartPanel));
}

}  // namespace
}  // namespace dealership
