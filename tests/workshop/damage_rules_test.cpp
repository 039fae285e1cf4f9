/*
 * Checks the pure damage helpers on plain values, with no world behind them: a hit point in the
 * car's own space becomes an area name, four text flags become one saved string and come back, and
 * the two end flags decide the damage class.
 */
#include <gtest/gtest.h>

#include "workshop/damage_rules.h"

namespace dealership {
namespace {

TEST(DamageRules, HitAreaTakesTheEndsFirstAndStrictBounds) {
  const HitThresholds t;
  struct Case { Vec3 local; const char* area; } cases[] = {
      {{0.0f, 0.5f, 2.1f}, "front"},  {{0.0f, 0.5f, -2.1f}, "back"},
      {{-0.9f, 0.5f, 0.0f}, "left"},  {{0.9f, 0.5f, 0.0f}, "right"},
      {{0.0f, 0.5f, 0.0f}, "center"}, {{0.9f, 0.0f, 1.5f}, "front"},    // the end wins over the side
      {{0.9f, 0.0f, 1.0f}, "right"},  {{0.0f, 0.0f, -1.0f}, "center"},  // exactly 1: not the end
      {{0.7f, 9.0f, 0.0f}, "center"},                                   // exactly the half-width; height ignored
  };
  for (const Case& c : cases) EXPECT_EQ(hit_area(t, c.local), c.area) << c.local.x << " " << c.local.z;
}

TEST(DamageRules, FlagsSaveAsFourFieldsAndOnlyExactlyFourLoad) {
  DamageFlags flags;
  flags[kFrontFlag] = "1";
  EXPECT_EQ(join_flags(flags), "1,,,");
  EXPECT_EQ(split_flags("1,,,"), flags);
  EXPECT_EQ(split_flags("0,0,0,0"), (DamageFlags{"0", "0", "0", "0"}));
  // Commas count, not contents: "1,,,," has four of them and so five fields, one too many, while
  // "1,,," above loads with three fields empty.
  for (const char* bad : {"", "1,1", "1,,,,", "1,1,1,1,1"}) EXPECT_FALSE(split_flags(bad)) << bad;
}

TEST(DamageRules, ClassCountsOnlyTheEndsAndOnlyTheTextOne) {
  EXPECT_EQ(damage_class({"1", "1", "", ""}), DamageClass::full);
  EXPECT_EQ(damage_class({"1", "0", "", ""}), DamageClass::half);
  EXPECT_EQ(damage_class({"", "1", "1", "1"}), DamageClass::half);
  EXPECT_EQ(damage_class({"0", "", "1", "1"}), DamageClass::none) << "sides do not count";
  // Neither text is read as a truth value or a number.
  EXPECT_EQ(damage_class({"true", "2", "", ""}), DamageClass::none);
}

}  // namespace
}  // namespace dealership
