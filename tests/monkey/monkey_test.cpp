// The monkey plays a short game for each of a few seeds, in both builds; CI runs it
// under the sanitizers too. A longer or another game is one variable away:
//   DEALERSHIP_MONKEY_FRAMES=100000 DEALERSHIP_MONKEY_SEEDS=7,8 build/asan/tests/dealership_tests --gtest_filter='Monkey.*'
// On a broken invariant the failure prints the seed, the step, the line and the replay.
#include "monkey/monkey.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/store/store_test_support.h"

namespace dealership::monkey {
namespace {

std::uint64_t frames_budget() {
  const char* text = std::getenv("DEALERSHIP_MONKEY_FRAMES");
  return text && *text ? std::stoull(text) : 4000;
}

std::vector<std::uint64_t> seeds() {
  const char* text = std::getenv("DEALERSHIP_MONKEY_SEEDS");
  std::vector<std::uint64_t> found;
  std::stringstream list(text && *text ? text : "1,2,3");
  for (std::string seed; std::getline(list, seed, ',');) found.push_back(std::stoull(seed));
  return found;
}

TEST(Monkey, PlaysWithoutBreakingAnInvariant) {
  for (const std::uint64_t seed : seeds()) {
    store_test::TempDir dir;
    const auto replay = std::filesystem::temp_directory_path() / ("dealership_monkey_seed" + std::to_string(seed) + ".txt");
    MonkeyOptions options{.seed = seed, .frames = frames_budget(), .assets_dir = DEALERSHIP_SOURCE_ASSETS,
                          .save_dir = dir.path() / "save", .replay_file = replay};
    const MonkeyReport report = run_monkey(options);
    std::cout << "seed " << seed << ": " << report.summary() << "\n";
    EXPECT_FALSE(report.broken) << "seed " << seed << ", step " << report.steps << ":\n"
                                << report.what << "replay (also in " << replay.string() << "):\n"
                                << report.replay;
    if (!report.broken) std::filesystem::remove(replay);
  }
}

}  // namespace
}  // namespace dealership::monkey
