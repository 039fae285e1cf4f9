/*
 * Checks a log that keeps lines in memory and can echo them to stderr. The echo level and the echo
 * switch affect only the printing, so memory receives lines of every level. Tests of the echo
 * capture stderr around the calls and compare the exact text, prefix and newline included. Memory
 * is bounded, and a reader who calls take_new() often enough still gets every line.
 */
#include "platform/services/log.h"

#include <gtest/gtest.h>

#include <string>

namespace dealership {
namespace {

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

TEST(Log, LevelNames) {
  EXPECT_EQ(Log::level_name(LogLevel::Info), "info");
  EXPECT_EQ(Log::level_name(LogLevel::Warning), "warning");
  EXPECT_EQ(Log::level_name(LogLevel::Error), "error");
}

TEST(Log, KeepsEveryLevelInMemoryWhateverTheEcho) {
  Log log(LogLevel::Error, false);
  log.info("randomValueCheck3");
  log.warning("low fuel");
  log.write(LogLevel::Error, "no slot");
  const std::vector<LogLine> expected{
      {LogLevel::Info, "randomValueCheck3"}, {LogLevel::Warning, "low fuel"}, {LogLevel::Error, "no slot"}};
  EXPECT_EQ(log.lines(), expected);
  EXPECT_TRUE(log.contains("randomValueCheck"));
  EXPECT_TRUE(log.contains("fuel"));
  EXPECT_FALSE(log.contains("AiCall"));
  EXPECT_EQ(log.take_new(), expected);
  log.info("AiCall");
  EXPECT_EQ(log.take_new(), (std::vector<LogLine>{{LogLevel::Info, "AiCall"}}));
}

TEST(Log, EchoesAtOrAboveTheEchoLevelWithTheLevelPrefix) {
  Log log(LogLevel::Warning);
  // Capture has to start before the first call, or an early line would escape the comparison.
  CaptureStderr();
  log.info("quiet line");
  log.warning("loud line");
  log.error("louder line");
  const std::string out = GetCapturedStderr();
  EXPECT_EQ(out, "[warning] loud line\n[error] louder line\n");
}

TEST(Log, EchoOffPrintsNothing) {
  Log log(LogLevel::Info, false);
  CaptureStderr();
  log.error("kept in memory only");
  EXPECT_EQ(GetCapturedStderr(), "");
  EXPECT_TRUE(log.contains("memory only"));
}

TEST(Log, TextIsNeverTakenAsAFormatString) {
  Log log(LogLevel::Info);
  CaptureStderr();
  // Used as a format, the unbalanced brace or the %s without an argument would fail or print
  // something else.
  log.info("{} {0} { unbalanced %s");
  EXPECT_EQ(GetCapturedStderr(), "[info] {} {0} { unbalanced %s\n");
  EXPECT_TRUE(log.contains("{ unbalanced"));
}

TEST(Log, SeveralLogsInOneProcessEachEcho) {
  Log first(LogLevel::Info);
  Log second(LogLevel::Info);
  CaptureStderr();
  first.info("from the first world");
  second.info("from the second world");
  EXPECT_EQ(GetCapturedStderr(), "[info] from the first world\n[info] from the second world\n");
  // The logs share stderr but not their memory.
  EXPECT_FALSE(first.contains("second"));
}

TEST(Log, MemoryIsBoundedButTakeNewKeepsUp) {
  Log log(LogLevel::Info, false, 4);
  std::vector<LogLine> taken;
  for (int i = 0; i < 50; ++i) {
    log.info("line " + std::to_string(i));
    if (i % 4 == 3) {
      const auto fresh = log.take_new();
      taken.insert(taken.end(), fresh.begin(), fresh.end());
    }
  }
  const auto rest = log.take_new();
  taken.insert(taken.end(), rest.begin(), rest.end());
  ASSERT_EQ(taken.size(), 50u);
  EXPECT_EQ(taken.front().text, "line 0");
  EXPECT_EQ(taken.back().text, "line 49");
  // Memory may grow past the four kept lines between trims, but stays below twice that number.
  EXPECT_LT(log.lines().size(), 8u);
  EXPECT_FALSE(log.contains("line 0"));
  EXPECT_TRUE(log.contains("line 49"));
  EXPECT_EQ(log.lost_lines(), 0u);
}

}  // namespace
}  // namespace dealership
