/*
 * Checks that analytics events are stamped by the given clock, kept in memory and, when a path is
 * given, appended to a file as one JSON object per line. The fixture gives the file tests a fresh
 * directory and a stopped manual clock, so stamps can be compared exactly. File trouble must reach
 * the error callback once and leave the memory record complete.
 */
#include "platform/services/analytics.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace dealership {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// 20454 whole days of 86400 seconds after the epoch: midnight UTC on 1 January 2026.
const WallTime kNewYear = WallTime(std::chrono::seconds(1767225600));

// The newline that ends the last record adds no empty entry, and a file that cannot be opened
// gives an empty list.
std::vector<std::string> read_lines(const fs::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class AnalyticsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep tests running side by side out of each other's files. An id
    // can be reused, hence the removal before the directory is created.
    dir_ = fs::temp_directory_path() /
           ("analytics_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path file() const { return dir_ / "analytics.jsonl"; }

  fs::path dir_;
  Clock clock_ = Clock::manual(kNewYear + 123ms);
};

TEST(Analytics, MemoryOnlyStampsEventsWithTheClock) {
  Clock clock = Clock::manual(kNewYear + 123ms);
  // An empty path means no file at all.
  Analytics analytics({}, clock);
  analytics.LogEvent("start_game");
  clock.advance(2.5);
  analytics.LogEvent("car_purchased");
  const std::vector<AnalyticsEvent> expected{{1767225600.123, "start_game"}, {1767225602.623, "car_purchased"}};
  EXPECT_EQ(analytics.events(), expected);
  EXPECT_EQ(analytics.take_new(), expected);
  // Only this event is new, as the take above already handed out the first two.
  analytics.LogEvent("office_enter");
  EXPECT_EQ(analytics.take_new(), (std::vector<AnalyticsEvent>{{1767225602.623, "office_enter"}}));
}

TEST_F(AnalyticsFile, AppendsOneFlushedJsonLinePerEvent) {
  {
    // The inner scope closes the first writer, so the second has to append to an existing file
    // rather than truncate it.
    Analytics first(file(), clock_);
    first.LogEvent("start_game");
  }
  Analytics second(file(), clock_);
  second.LogEvent("buy_Skyline");
  // Read while the Analytics is still open: the line must already be on disk.
  EXPECT_EQ(read_lines(file()), (std::vector<std::string>{R"({"t":1767225600.123,"event":"start_game"})",
                                                         R"({"t":1767225600.123,"event":"buy_Skyline"})"}));
}

TEST_F(AnalyticsFile, NamesAreEscapedAndNeverBreakTheFile) {
  Analytics analytics(file(), clock_);
  // Written raw, the newline would split this record and the file would hold three lines instead
  // of two.
  const std::string tricky = "tow_\"Big\"\nTruck\\";
  analytics.LogEvent(tricky);
  analytics.LogEvent("car_sell_\xff\xfe");  // not UTF-8: replaced, not thrown
  const auto lines = read_lines(file());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(nlohmann::json::parse(lines[0]).at("event"), tricky);
  // Compares just the nine valid characters, leaving open what replaces the bad bytes.
  EXPECT_EQ(nlohmann::json::parse(lines[1]).at("event").get<std::string>().substr(0, 9), "car_sell_");
  EXPECT_EQ(analytics.events().size(), 2u);
}

TEST_F(AnalyticsFile, AFileThatCannotBeOpenedIsReportedOnceAndMemoryGoesOn) {
  std::vector<std::string> errors;
  // The parent directory is not created, so opening fails.
  Analytics analytics(dir_ / "missing" / "analytics.jsonl", clock_,
                      [&](const std::string& message) { errors.push_back(message); });
  analytics.LogEvent("start_game");
  analytics.LogEvent("office_name");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("missing"), std::string::npos);
  EXPECT_EQ(analytics.events().size(), 2u);
}

TEST(Analytics, AFailingWriteIsReportedOnceWithoutACrash) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  Clock clock = Clock::manual(kNewYear);
  std::vector<std::string> errors;
  // This device opens normally but fails writes as if the disk were full, which reaches the write
  // error path rather than the open one.
  Analytics analytics("/dev/full", clock, [&](const std::string& message) { errors.push_back(message); });
  for (int i = 0; i < 3; ++i) analytics.LogEvent("tow_Supra");
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(analytics.events().size(), 3u);
}

}  // namespace
}  // namespace dealership
