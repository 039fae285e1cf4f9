/*
 * Tables of worked amounts pin down the coin arithmetic of a purchase: the range open to
 * bargaining, the offer a slider picks from it, the counter price, the acceptance band and a
 * percentage discount. Results of one step reappear as input to the next: 10000 at 20 % gives 8000
 * + 2000, the slider turns that into 9000, and the counter to 9000 is 9500. Many rows sit where
 * truncation, single precision or out-of-range input would shift the result.
 */
#include <gtest/gtest.h>

#include "trade/purchase_math.h"

namespace dealership::purchase {
namespace {

// The minimum is the price less the span already cut to whole coins, so the two add up to the
// price again: 9999 − 1499 = 8500, and 7 at 50 % gives 3 and 4.
TEST(PurchaseMath, BargainingRangeTruncatesTheSpan) {
  struct Case {
    int price;
    float percent;
    int minimum;
    float span;
  };
  const Case cases[] = {
      {10000, 20.0f, 8000, 2000.0f},
      {9999, 15.0f, 8500, 1499.0f},   // 1499.85 truncated
      {15000, 20.0f, 12000, 3000.0f},
      {7, 50.0f, 4, 3.0f},
      {100, 100.0f, 0, 100.0f},
      {5000, 0.0f, 5000, 0.0f},
      {-40, 20.0f, 0, 0.0f},          // a negative price is no price
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price);
    const BargainRange r = bargaining_range(c.price, c.percent);
    EXPECT_EQ(r.minimum, c.minimum);
    EXPECT_EQ(r.span, c.span);
  }
}

// The sum is rounded down in single precision: 53 / 100 × 100 is 52.9999962, which
// stays below 53 on its own but rounds to it once added to 9300.
TEST(PurchaseMath, SliderOfferRoundsDownTheSumInSinglePrecision) {
  struct Case {
    int minimum;
    float span;
    float slider;
    int offer;
  };
  // The slider counts in whole percent: 79.9 is taken as 79, which gives 8000 + 1580 = 9580 and
  // not 9598.
  const Case cases[] = {
      {8000, 2000.0f, 50.0f, 9000},  {9000, 500.0f, 60.0f, 9300}, {9300, 100.0f, 10.0f, 9310},
      {8000, 2000.0f, 85.0f, 9700},  {8000, 2000.0f, 100.0f, 10000}, {8000, 2000.0f, 0.0f, 8000},
      {0, 100.0f, 53.0f, 52},        {9300, 100.0f, 53.0f, 9353},  {8000, 2000.0f, 79.9f, 9580},
      {8500, 1499.0f, 33.0f, 8994},  // 0.33 × 1499 = 494.67
      {8000, 2000.0f, 140.0f, 10000},  // the slider ends at 100
      {8000, 2000.5f, 50.0f, 9000},  // the span counts in whole coins
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.minimum << " + " << c.slider << "% of " << c.span);
    EXPECT_EQ(slider_offer(c.minimum, c.span, c.slider), c.offer);
  }
}

TEST(PurchaseMath, CounterMeetsHalfWayTruncated) {
  struct Case {
    int price, offer, counter;
  };
  const Case cases[] = {
      {10000, 9000, 9500}, {9500, 9300, 9400}, {9400, 9310, 9355}, {9401, 9310, 9355},
      {1, 0, 0}, {0, 0, 0}, {100, -300, 0},   // a negative offer never makes a negative price
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.price << " vs " << c.offer);
    EXPECT_EQ(counter_price(c.price, c.offer), c.counter);
  }
  // The amount keeps the half coin that counter_price drops: (9401 + 9310) / 2.
  EXPECT_EQ(counter_amount(9401, 9310), 9355.5f);
}

TEST(PurchaseMath, AcceptanceBandIsEightyToHundredInclusive) {
  for (float s : {80.0f, 85.0f, 100.0f}) EXPECT_TRUE(accepted(s)) << s;
  for (float s : {79.9f, 0.0f, 100.5f}) EXPECT_FALSE(accepted(s)) << s;
}

// Flooring the share before subtracting decides the last coin: 9355 − 935 = 8420, where flooring
// the remainder 8419.5 would give 8419.
TEST(PurchaseMath, VideoDiscountCutsTheFlooredShare) {
  struct Case {
    int price, percent, after;
  };
  const Case cases[] = {
      {9355, 10, 8420},  // 935.5 cut as 935
      {8420, 10, 7578},  {10000, 0, 10000}, {10000, 100, 0}, {9, 10, 9},
      {500, 250, 0},     {-3, 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.price << " - " << c.percent << "%");
    EXPECT_EQ(video_discount(c.price, c.percent), c.after);
  }
}

}  // namespace
}  // namespace dealership::purchase
