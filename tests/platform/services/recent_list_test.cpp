/*
 * Checks a bounded list that also remembers which items its reader has taken. push() adds items
 * and now and then trims the oldest, and take_new() returns those added since the last take. Items
 * trimmed before being taken are counted by lost().
 */
#include "platform/services/recent_list.h"

#include <gtest/gtest.h>

#include <numeric>

namespace dealership {
namespace {

// Counts up from the first bound and stops before the second, which must not be smaller or the
// cast would ask for a huge size.
std::vector<int> iota_vector(int from, int to) {
  std::vector<int> values(static_cast<std::size_t>(to - from));
  std::iota(values.begin(), values.end(), from);
  return values;
}

TEST(RecentList, TakeNewReturnsEachItemOnceInOrder) {
  RecentList<int> list;
  list.push(1);
  list.push(2);
  EXPECT_EQ(list.take_new(), (std::vector<int>{1, 2}));
  EXPECT_TRUE(list.take_new().empty());
  list.push(3);
  EXPECT_EQ(list.take_new(), (std::vector<int>{3}));
  EXPECT_EQ(list.items(), (std::vector<int>{1, 2, 3}));
}

TEST(RecentList, StaysBoundedAndKeepsTheNewest) {
  RecentList<int> list(4);
  for (int i = 0; i < 1000; ++i) list.push(i);
  ASSERT_GE(list.items().size(), 4u);
  EXPECT_LT(list.items().size(), 8u);
  EXPECT_EQ(list.items().back(), 999);
  // Nobody took anything: all but the retained items were lost.
  EXPECT_EQ(list.lost(), 1000 - list.items().size());
}

TEST(RecentList, TakingAtLeastEveryKeepItemsLosesNothingAcrossTrims) {
  // Batches up to the keep size of 4. Trims shift the items, so the reader's position must shift
  // with them or items would repeat or vanish.
  for (const std::size_t batch : {1u, 3u, 4u}) {
    RecentList<int> list(4);
    std::vector<int> seen;
    int next = 0;
    for (int round = 0; round < 50; ++round) {
      for (std::size_t i = 0; i < batch; ++i) list.push(next++);
      const auto fresh = list.take_new();
      seen.insert(seen.end(), fresh.begin(), fresh.end());
    }
    EXPECT_EQ(seen, iota_vector(0, next)) << "batch " << batch;
    EXPECT_EQ(list.lost(), 0u);
  }
}

TEST(RecentList, MoreThanKeepBetweenTakesLosesOnlyTheOldest) {
  RecentList<int> list(4);
  list.push(-1);
  // Once taken, -1 can be trimmed without counting as lost, so the total below is 10 and not 11.
  list.take_new();
  for (int i = 0; i < 10; ++i) list.push(i);
  const auto fresh = list.take_new();
  ASSERT_FALSE(fresh.empty());
  EXPECT_EQ(fresh.back(), 9);
  EXPECT_EQ(fresh, iota_vector(10 - static_cast<int>(fresh.size()), 10));
  EXPECT_EQ(list.lost() + fresh.size(), 10u);
}

}  // namespace
}  // namespace dealership
