/*
 * Pins down the edges of the day's rules: which days hold an auction, which hours open its window,
 * when the evening warning and sleep are due, and how the countdown text rounds.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/day_rules.h"

namespace dealership {
namespace {

using namespace day_rules;

TEST(DayRules, AuctionDaysAreEverySeventhDayAndTheUnsetDay) {
  struct Case { int day; bool auction; };
  for (const Case c : {Case{0, true}, Case{1, false}, Case{6, false}, Case{7, true}, Case{8, false}, Case{13, false},
                       Case{14, true}}) {
    EXPECT_EQ(is_auction_day(c.day), c.auction) << "day " << c.day;
  }
}

TEST(DayRules, HoursOfTheAuctionWindowAndTheEvening) {
  struct Case { float hours; bool window, warning, sleep; };
  // The window excludes both 10 and 15. The warning holds from 17.3 through 18.3 and sleep starts
  // at 18.3, so at exactly 18.3 both are true.
  const Case cases[] = {
      {9.99f, false, false, false}, {10.0f, false, false, false}, {10.01f, true, false, false},
      {14.99f, true, false, false}, {15.0f, false, false, false}, {17.29f, false, false, false},
      {17.3f, false, true, false},  {18.0f, false, true, false},  {18.3f, false, true, true},
      {18.31f, false, false, true}, {23.9f, false, false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(auction_window_open(c.hours), c.window) << c.hours;
    EXPECT_EQ(sleep_warning_due(c.hours), c.warning) << c.hours;
    EXPECT_EQ(sleep_due(c.hours), c.sleep) << c.hours;
  }
}

TEST(DayRules, CountdownTextIsWholeMinutesAndSecondsNeverBelowZero) {
  struct Case { float seconds; const char* text; };
  // Fractions are cut, not rounded: 299.99 gives 04:59. Not-a-number reads as zero, and minutes
  // run on past 59, so 6000 s is 100:00.
  for (const Case c : {Case{300.0f, "05:00"}, Case{299.99f, "04:59"}, Case{61.5f, "01:01"}, Case{0.4f, "00:00"},
                       Case{0.0f, "00:00"}, Case{-5.0f, "00:00"}, Case{NAN, "00:00"}, Case{6000.0f, "100:00"}}) {
    EXPECT_EQ(auction_countdown_text(c.seconds), c.text) << c.seconds;
  }
}

}  // namespace
}  // namespace dealership
