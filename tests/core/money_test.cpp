// The coins' arithmetic at its edges: no amount wraps, none goes below 0.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/money.h"

namespace dealership {
namespace {

TEST(Money, AmountsBecomeWholeCoinsWithinTheLimits) {
  const std::pair<double, int> cases[] = {
      {9355.9, 9355},           {-0.5, 0},          {-1e9, 0},
      {2147483584.0, money::kMaxCoins}, {2147483648.0, money::kMaxCoins},
      {std::numeric_limits<double>::infinity(), money::kMaxCoins},
      {-std::numeric_limits<double>::infinity(), 0}, {std::nan(""), 0},
  };
  for (const auto& [amount, coins] : cases) EXPECT_EQ(money::whole_coins(amount), coins) << amount;
}

TEST(Money, ChangesSaturateAndNeverWrap) {
  struct Case { int balance; std::int64_t change; int after; };
  const Case cases[] = {
      {25000, -9700, 15300},
      {500, -501, 0},                                        // never below 0
      {money::kMaxCoins - 10, 2000, money::kMaxCoins},       // a gain stops at the top
      {2147483000, 2000, 2147483000},                        // an old balance above it is kept, not wrapped
      {2147483000, -1000, 2147482000},                       // and spent from
      {std::numeric_limits<int>::min(), -1, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(money::add(c.balance, c.change), c.after) << c.balance << " " << c.change;
}

}  // namespace
}  // namespace dealership
