/*
 * Checks the countdown to the next auction: its text, its starting value, its ticking and how it
 * ends. The value lives in the timer and in the save at once, so the tests compare both, and the
 * end is announced by a tick and not by the call that sets the value to 0.
 */
#include <gtest/gtest.h>

#include "auction/auction_week_timer.h"
#include "scenes/town_fixture.h"

namespace dealership {
namespace {

using testing::Town;

TEST(AuctionWeekTimer, FormatsWholeDaysHoursAndMinutes) {
  struct Case { float seconds; const char* shown; };
  // Leftover seconds are dropped and negative values read as zero. 1e7 s is 115 days (9936000 s)
  // plus 64000 s, which is 17 hours and 46 minutes with 40 s dropped.
  for (const Case& c : {Case{532800, "06day 04:00"}, Case{486000, "05day 15:00"}, Case{0, "00day 00:00"},
                        Case{-46800, "00day 00:00"}, Case{59.9f, "00day 00:00"}, Case{86399, "00day 23:59"},
                        Case{1e7f, "115day 17:46"}}) {
    EXPECT_EQ(AuctionWeekTimer::format(c.seconds), c.shown) << c.seconds;
  }
}

TEST(AuctionWeekTimer, StartsFromTheSaveOrTheSceneValueAndTicksInGameTime) {
  Town town;
  AuctionWeekTimer& timer = *AuctionWeekTimer::instance;
  EXPECT_EQ(timer.timer, static_cast<float>(timer.totalSeconds)) << "nothing saved: the scene's start";
  town.seconds(2.0);   // the first tick after 1 s, then `time` ticks a second
  // Of the two seconds, the first passes before the first tick; the second brings about `time`
  // further ticks, each taking one off.
  EXPECT_NEAR(timer.timer, timer.totalSeconds - timer.time - 1, 3.0f) << "about a second of ticks";
  EXPECT_EQ(town.store().get_float("RemainingTime"), timer.timer);
  EXPECT_EQ(town.text(timer.text), AuctionWeekTimer::format(timer.timer));

  town.store().set_float("RemainingTime", 5000.0f);
  town.load();
  EXPECT_EQ(AuctionWeekTimer::instance->timer, 5000.0f) << "a reload carries the saved countdown";
  // `timer` refers to the component of the scene before the reload, so just its address is used
  // here.
  EXPECT_NE(AuctionWeekTimer::instance, &timer);
}

TEST(AuctionWeekTimer, OutsideChangesClampSaveAndEndAtTheNextTick) {
  Town town;
  AuctionWeekTimer& timer = *AuctionWeekTimer::instance;
  GameManager& gm = town.gm();
  int ends = 0;
  timer.onTimerEnd.add_listener([&ends] { ++ends; });

  // 46800 s is 13 hours, so the argument is -46700 and must be clamped to 0.
  timer.SetRemainingTime(100.0f - 46800.0f);   // a sleep with less than 13 hours left
  EXPECT_EQ(timer.timer, 0.0f);
  EXPECT_EQ(town.store().get_float("RemainingTime"), 0.0f);
  EXPECT_TRUE(town.store().flush_requested()) << "saved and flushed at once";
  EXPECT_EQ(town.text(timer.text), "00day 00:00");
  // Still ticking at 0: the next tick has to run to fire onTimerEnd and stop the countdown.
  EXPECT_TRUE(timer.ticking());
  town.seconds(AuctionWeekTimer::kFirstTickDelay);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(timer.ticking());
  EXPECT_TRUE(town.shown(gm.auctionTExt));
  EXPECT_FALSE(town.shown(timer.auctiontimeImage));
  town.seconds(2.0);
  EXPECT_EQ(ends, 1) << "an ended countdown stays at 0";
  EXPECT_EQ(timer.timer, 0.0f);

  timer.SetRemainingTime(532800.0f);   // an auction day closed
  timer.ShowCountdownImage(true);
  EXPECT_EQ(town.text(timer.text), "06day 04:00");
  town.seconds(1.0);
  EXPECT_LT(timer.timer, 532800.0f) << "ticking again";
}

}  // namespace
}  // namespace dealership
