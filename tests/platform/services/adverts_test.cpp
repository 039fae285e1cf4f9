/*
 * Checks the rewarded advert service: a request runs either the reward or the failure callback,
 * and the mode decides when. Grant and Fail answer inside the request itself. Simulated starts a
 * countdown that tick() runs down to the reward and cancel() cuts short with the failure. Outcomes
 * hands out the callbacks and keeps their order, so a test sees a missing, doubled or wrong
 * callback.
 */
#include "platform/services/adverts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace dealership {
namespace {

// Records which callbacks ran, in order.
struct Outcomes {
  std::vector<std::string> seen;
  // The callbacks capture this, so an Outcomes must stay in place until its advert has ended.
  std::function<void()> reward() { return [this] { seen.push_back("reward"); }; }
  std::function<void()> failed() { return [this] { seen.push_back("failed"); }; }
};

TEST(Adverts, GrantPaysAtOnce) {
  Adverts adverts(AdvertMode::Grant);
  Outcomes out;
  EXPECT_TRUE(adverts.is_ready());
  EXPECT_TRUE(adverts.show_rewarded(out.reward(), out.failed()));
  EXPECT_EQ(out.seen, (std::vector<std::string>{"reward"}));
  EXPECT_FALSE(adverts.showing());
}

TEST(Adverts, FailReportsAtOnce) {
  Adverts adverts(AdvertMode::Fail);
  Outcomes out;
  EXPECT_FALSE(adverts.is_ready());
  EXPECT_FALSE(adverts.show_rewarded(out.reward(), out.failed()));
  EXPECT_EQ(out.seen, (std::vector<std::string>{"failed"}));
  EXPECT_FALSE(adverts.show_rewarded(out.reward()));  // no failure callback: nothing to run
  EXPECT_EQ(out.seen.size(), 1u);
}

TEST(Adverts, SimulatedPaysWhenTheCountdownEnds) {
  Adverts adverts(AdvertMode::Simulated, 5.0);
  Outcomes out;
  ASSERT_TRUE(adverts.show_rewarded(out.reward(), out.failed()));
  EXPECT_TRUE(adverts.showing());
  EXPECT_FALSE(adverts.is_ready());
  EXPECT_DOUBLE_EQ(adverts.seconds_left(), 5.0);
  adverts.tick(3.0);
  // Negative and NaN steps must leave the countdown alone: 5 - 3 = 2 seconds remain.
  adverts.tick(-10.0);
  adverts.tick(std::nan(""));
  EXPECT_DOUBLE_EQ(adverts.seconds_left(), 2.0);
  EXPECT_TRUE(out.seen.empty());
  // Overshoots the 2.0 seconds left; the remainder stops at 0, not -0.5.
  adverts.tick(2.5);
  EXPECT_EQ(out.seen, (std::vector<std::string>{"reward"}));
  EXPECT_FALSE(adverts.showing());
  EXPECT_EQ(adverts.seconds_left(), 0.0);
  adverts.tick(10.0);
  adverts.cancel();
  EXPECT_EQ(out.seen.size(), 1u);
}

TEST(Adverts, ASecondRequestWhileShowingIsRefused) {
  Adverts adverts(AdvertMode::Simulated, 1.0);
  Outcomes first, second;
  ASSERT_TRUE(adverts.show_rewarded(first.reward(), first.failed()));
  EXPECT_FALSE(adverts.show_rewarded(second.reward(), second.failed()));
  adverts.set_mode(AdvertMode::Grant);  // the showing advert runs on
  EXPECT_FALSE(adverts.show_rewarded(second.reward(), second.failed()));
  adverts.tick(1.0);
  EXPECT_EQ(first.seen, (std::vector<std::string>{"reward"}));
  EXPECT_TRUE(second.seen.empty());
}

TEST(Adverts, CancelRunsTheFailureOnly) {
  Adverts adverts(AdvertMode::Simulated);
  Outcomes out;
  adverts.show_rewarded(out.reward(), out.failed());
  // Must stay below the default length, or this tick would pay the reward before the cancel.
  adverts.tick(4.0);
  adverts.cancel();
  adverts.tick(5.0);
  EXPECT_EQ(out.seen, (std::vector<std::string>{"failed"}));
  EXPECT_FALSE(adverts.showing());
}

TEST(Adverts, CallbacksMayRequestTheNextAdvert) {
  Adverts adverts(AdvertMode::Simulated, 1.0);
  int rewards = 0;
  // Held in a named std::function so the lambda can request itself. The advert must count as
  // finished before its callback runs, or the nested request would be refused. Ticks 1 to 3 pay;
  // ticks 4 and 5 find nothing showing.
  std::function<void()> again = [&] {
    ++rewards;
    if (rewards < 3) {
      EXPECT_TRUE(adverts.show_rewarded(again));
    }
  };
  adverts.show_rewarded(again);
  for (int i = 0; i < 5; ++i) adverts.tick(1.0);
  EXPECT_EQ(rewards, 3);
  EXPECT_FALSE(adverts.showing());

  // After a cancel, too.
  bool retried = false;
  adverts.show_rewarded([] {}, [&] { retried = adverts.show_rewarded([] {}); });
  adverts.cancel();
  EXPECT_TRUE(retried);
  EXPECT_TRUE(adverts.showing());
}

}  // namespace
}  // namespace dealership
