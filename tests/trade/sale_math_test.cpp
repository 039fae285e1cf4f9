#include "trade/sale_math.h"

#include <gtest/gtest.h>

namespace dealership::sale {
namespace {

struct ListingCase {
  float slider;
  int bought;
  float shown;
  int profit;
};

TEST(SaleMath, ListingProfitFromTheSlider) {
  const ListingCase cases[] = {
      {40, 7000, 10000, 1800},     // asking 8800
      {100, 7000, 10000, 0},       // asking = buying price
      {0, 7000, 10000, 3000},      // the whole difference
      {50, 11000, 10000, 500},     // bought above the shown value: still a profit
      {87, 0, 900, 116},           // single precision: 13 % of 900 is 116
      {47, 7000, 10000, 1589},
      {-20, 7000, 10000, 3000},    // a slider out of range counts as its end
  };
  for (const ListingCase& c : cases) {
    EXPECT_EQ(listing_profit(c.slider, c.bought, c.shown), c.profit) << "slider " << c.slider;
  }
  EXPECT_FLOAT_EQ(PercentageCalCulateForsale(8000.0f), 10000.0f);
  EXPECT_FLOAT_EQ(PercentageCalCulate(40.0f, 3000.0f), 1200.0f);
}

TEST(SaleMath, OffersAndNamedPriceOfTheWorkedSale) {
  EXPECT_EQ(first_offer(10000, -10), 9000);
  EXPECT_EQ(first_offer(10000, 0), 10000);
  EXPECT_EQ(named_extra(50, 3000), 1500);      // names 10500
  EXPECT_EQ(raised_offer(10000, 5, 9000), 9500);
  EXPECT_EQ(named_extra(20, 1000), 800);       // names 10300
  EXPECT_EQ(raised_offer(10000, 5, 9500), 10000);
  EXPECT_EQ(named_extra(0, 300), 300);
  EXPECT_EQ(raised_offer(10000, 10, 10000), 11000);
}

TEST(SaleMath, NothingGoesBelowZeroOrWraps) {
  EXPECT_EQ(first_offer(10000, -150), 0);
  EXPECT_EQ(raised_offer(10000, -200, 500), 0);
  EXPECT_EQ(named_extra(50, -3000), 1500);     // the gap is a distance
  // Past the int range an offer stops at the top of the coins instead of wrapping to 0.
  EXPECT_EQ(first_offer(2147483648.0f, 0), 2'000'000'000);
  EXPECT_EQ(raised_offer(3e9f, 10, 2e9f), 2'000'000'000);
  EXPECT_EQ(listing_profit(0, 0, 1e12f), 2'000'000'000);
}

}  // namespace
}  // namespace dealership::sale
