/*
 * Checks the seeded random generator: exact draws for a fixed seed, restart on reseeding, range
 * limits and even spread. Every draw advances one shared state, so the order of calls is part of
 * what the pinned values test. Integer ranges leave out their maximum, while float ranges may
 * return it. The statistical tests use fixed seeds as well, so they give the same result on each
 * run.
 */
#include "platform/services/random.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cstdint>
#include <set>
#include <vector>

namespace dealership {
namespace {

// Pinned draws: a change here changes every seeded game and recorded script.
TEST(Random, SeedFortyTwoGivesTheSameDrawsEverywhere) {
  Random random(42);
  // Comparing bits allows no rounding difference; this pattern is about 0.755.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(random.value()), 0x3f4151e1u);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(random.value()), 0x3f239790u);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(random.value()), 0x3f408c98u);
  // Braced initialisers are evaluated left to right, so the draws happen in the listed order.
  // Function arguments would not guarantee that.
  const std::vector<int> ints{random.range(0, 100), random.range(0, 100), random.range(0, 100),
                              random.range(0, 100), random.range(0, 100)};
  EXPECT_EQ(ints, (std::vector<int>{13, 90, 9, 57, 37}));
  EXPECT_EQ(std::bit_cast<std::uint32_t>(random.range(-2.5f, 7.0f)), 0x3dd07e76u);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(random.range(-2.5f, 7.0f)), 0x3f9a91c4u);
}

TEST(Random, ReseedingRestartsTheSequence) {
  Random random(7);
  const float first = random.value();
  const int second = random.range(0, 1000);
  // Moves the state further on, so the reseed has something to undo.
  random.range(0, 10);
  random.seed(7);
  EXPECT_EQ(random.value(), first);
  EXPECT_EQ(random.range(0, 1000), second);
  EXPECT_NE(Random(8).value(), first);
}

TEST(Random, IntRangeStaysInsideAndReachesEveryValue) {
  struct Case { int min, max; };
  // The maximum is excluded, so 7 to 8 can give only 7. The cases at the ends of int would expose
  // overflow in the range arithmetic.
  for (const Case c : {Case{0, 3}, Case{-5, 5}, Case{7, 8}, Case{INT_MAX - 2, INT_MAX}, Case{INT_MIN, INT_MIN + 3}}) {
    Random random(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int v = random.range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      seen.insert(v);
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.max - c.min)) << c.min << ".." << c.max;
  }
}

TEST(Random, FullIntRangeCoversBothSigns) {
  Random random(3);
  int negative = 0;
  // This span is 2^32 - 1, too large for an int. About 500 of the 1000 draws should be negative.
  for (int i = 0; i < 1000; ++i) negative += random.range(INT_MIN, INT_MAX) < 0 ? 1 : 0;
  EXPECT_GT(negative, 400);
  EXPECT_LT(negative, 600);
}

TEST(Random, IntRangeIsUnbiasedForAwkwardSpans) {
  // A span of 3 * 2^30 draws from 2^32 raw values: without rejection some results get
  // two raw values and others one. Plain modulo piles the extra weight on the first
  // third; multiply-without-reject on every third value. Either way, half, not a third.
  constexpr int kMin = INT_MIN;
  constexpr int kMax = 1 << 30;
  constexpr std::int64_t kThird = std::int64_t{1} << 30;
  Random random(5);
  int low = 0, multiples_of_three = 0;
  constexpr int kDraws = 30000;
  for (int i = 0; i < kDraws; ++i) {
    // Widened before subtracting, since the offset can reach 3 * 2^30 - 1, beyond int.
    const std::int64_t offset = static_cast<std::int64_t>(random.range(kMin, kMax)) - kMin;
    low += offset < kThird ? 1 : 0;
    multiples_of_three += offset % 3 == 0 ? 1 : 0;
  }
  // With 30000 draws chance moves the share by about 0.003, so 0.02 leaves ample room yet still
  // catches a share of one half.
  EXPECT_NEAR(static_cast<double>(low) / kDraws, 1.0 / 3.0, 0.02);
  EXPECT_NEAR(static_cast<double>(multiples_of_three) / kDraws, 1.0 / 3.0, 0.02);
}

TEST(Random, DegenerateRanges) {
  Random random(9);
  EXPECT_EQ(random.range(5, 5), 5);
  // With no value to choose from, an integer range returns its minimum; it does not swap the
  // bounds as the float range below does.
  EXPECT_EQ(random.range(5, 3), 5);
  EXPECT_EQ(random.range(INT_MAX, INT_MIN), INT_MAX);
  EXPECT_EQ(random.range(2.0f, 2.0f), 2.0f);
  for (int i = 0; i < 200; ++i) {
    const float swapped = random.range(3.0f, -1.0f);
    ASSERT_GE(swapped, -1.0f);
    ASSERT_LE(swapped, 3.0f);
  }
}

TEST(Random, FloatRangesStayInsideTheClosedInterval) {
  struct Case { float min, max; };
  // From -FLT_MAX to FLT_MAX the width overflows a float to infinity, which would carry the result
  // out of the interval.
  for (const Case c : {Case{0.0f, 1.0f}, Case{-0.1f, 0.3f}, Case{3.0f, 5.0f}, Case{-FLT_MAX, FLT_MAX},
                       Case{1e-7f, 2e-7f}}) {
    Random random(11);
    for (int i = 0; i < 5000; ++i) {
      const float v = random.range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LE(v, c.max);
    }
  }
}

TEST(Random, ValueSpreadsOverZeroToOne) {
  Random random(13);
  double sum = 0.0;
  // Each starts at the opposite end, so the first draw replaces it.
  float lowest = 1.0f, highest = 0.0f;
  for (int i = 0; i < 20000; ++i) {
    const float v = random.value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    sum += v;
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
  }
  EXPECT_NEAR(sum / 20000, 0.5, 0.01);
  EXPECT_LT(lowest, 0.001f);
  EXPECT_GT(highest, 0.999f);
}

}  // namespace
}  // namespace dealership
