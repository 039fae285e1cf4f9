/*
 * Checks the game clock and its conversions between moments and local time text. A manual clock
 * stands still until advance() or set() moves it, while a system clock follows real time plus an
 * offset. Conversions depend on the process-wide TZ setting, so those tests hold a ScopedTimeZone
 * for as long as they parse or format. Text is accepted only in one strict form and only inside
 * the range of the nanosecond count.
 */
#include "platform/services/clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

namespace dealership {
namespace {

using namespace std::chrono_literals;

WallTime unix_time(std::int64_t seconds) { return WallTime(std::chrono::seconds(seconds)); }

// Sets TZ for one test and puts the old value back afterwards.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    // Copied into a string because the setenv() below may invalidate the pointer from getenv().
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", zone, 1);
    // Makes the C library read the changed TZ; the destructor needs the same call after restoring
    // it.
    tzset();
  }
  ~ScopedTimeZone() {
    // An empty optional means TZ was not set, which differs from being set to an empty string, so
    // it is removed again.
    if (old_) {
      setenv("TZ", old_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> old_;
};

// Central European time as a POSIX rule, so the test needs no time zone database.
constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";

TEST(Clock, ManualClockMovesOnlyWhenTold) {
  Clock clock = Clock::manual(unix_time(1767225600));
  EXPECT_TRUE(clock.is_manual());
  EXPECT_EQ(clock.now(), unix_time(1767225600));
  clock.advance(90.5);
  EXPECT_EQ(clock.now(), unix_time(1767225600) + 90500ms);
  // Steps may go backwards: 90.5 - 0.5 leaves 90 seconds after the start.
  clock.advance(-0.5);
  EXPECT_EQ(clock.now(), unix_time(1767225690));
  clock.set(unix_time(42));
  EXPECT_EQ(clock.now(), unix_time(42));
}

TEST(Clock, SixtyFramesOfASixtiethMakeOneSecond) {
  Clock clock = Clock::manual(unix_time(1000));
  for (int i = 0; i < 60; ++i) clock.advance(1.0 / 60);
  const auto error = clock.now() - unix_time(1001);
  // A sixtieth of a second is no whole number of nanoseconds, so each step may round; sixty such
  // errors stay far below a microsecond.
  EXPECT_LT(std::chrono::abs(error), 1us);
}

TEST(Clock, BadStepsAreIgnored) {
  // None of these fits the clock's integer count, and converting such a double is undefined
  // behaviour, so the step has to be refused beforehand.
  for (const double step : {std::nan(""), std::numeric_limits<double>::infinity(), -1e300, 1e300}) {
    Clock clock = Clock::manual(unix_time(1000));
    EXPECT_FALSE(clock.advance(step)) << step;
    EXPECT_EQ(clock.now(), unix_time(1000)) << step;
  }
  // Here the step itself is fine but the sum would overflow.
  Clock at_end = Clock::manual(WallTime::max());
  EXPECT_FALSE(at_end.advance(1.0));
  EXPECT_EQ(at_end.now(), WallTime::max());
}

TEST(Clock, SystemClockFollowsTheRealClockWithAnOffset) {
  Clock clock = Clock::system();
  EXPECT_FALSE(clock.is_manual());
  EXPECT_LT(std::chrono::abs(clock.now() - std::chrono::system_clock::now()), 5s);
  clock.advance(3600);
  EXPECT_LT(std::chrono::abs(clock.now() - (std::chrono::system_clock::now() + 1h)), 5s);
  clock.set(unix_time(1767225600));
  EXPECT_LT(std::chrono::abs(clock.now() - unix_time(1767225600)), 5s);
  // The clock runs on after set(), so it may be slightly later than the given moment but not
  // earlier.
  EXPECT_GE(clock.now(), unix_time(1767225600));
}

TEST(Clock, LocalFieldsInUtc) {
  ScopedTimeZone zone("UTC");
  EXPECT_EQ(Clock::to_local(unix_time(1772368496)), (LocalDateTime{2026, 3, 1, 12, 34, 56, 0}));
  // Half a second before the epoch is still the last second of 1969.
  EXPECT_EQ(Clock::format_local(unix_time(0) - 500ms), "1969-12-31T23:59:59");
  // Fractions are cut off, not rounded: 56.999 seconds still reads 56.
  EXPECT_EQ(Clock::manual(unix_time(1772368496) + 999ms).local_now().second, 56);
}

// Pairs a local text with its Unix time in one zone. Noon in Berlin is 11:00 UTC in January but
// 10:00 UTC in July.
struct LocalCase {
  const char* zone;
  const char* text;
  std::int64_t unix_seconds;
};

TEST(Clock, ParseAndFormatRoundTripInEachZone) {
  const LocalCase cases[] = {
      {"UTC", "2026-03-01T12:34:56", 1772368496},
      {"UTC", "2024-02-29T00:00:00", 1709164800},
      {"UTC", "1969-12-31T23:59:59", -1},  // mktime's error value, still a real moment
      {kBerlin, "2026-01-15T12:00:00", 1768474800},  // winter: UTC+1
      {kBerlin, "2026-07-15T12:00:00", 1784109600},  // summer: UTC+2
  };
  for (const LocalCase& c : cases) {
    // Set before parsing and kept through formatting, then restored at the end of each round.
    ScopedTimeZone zone(c.zone);
    const auto parsed = Clock::parse_local(c.text);
    ASSERT_TRUE(parsed) << c.zone << " " << c.text;
    EXPECT_EQ(*parsed, unix_time(c.unix_seconds)) << c.zone << " " << c.text;
    EXPECT_EQ(Clock::format_local(*parsed), c.text);
  }
}

TEST(Clock, SummerTimeChangesInBerlin) {
  ScopedTimeZone zone(kBerlin);
  // The hour skipped in spring does not exist.
  EXPECT_FALSE(Clock::parse_local("2026-03-29T02:30:00"));
  // The clock jumps from 01:59:59 to 03:00:00.
  EXPECT_EQ(Clock::format_local(unix_time(1774745999)), "2026-03-29T01:59:59");
  EXPECT_EQ(Clock::format_local(unix_time(1774746000)), "2026-03-29T03:00:00");
  // The hour repeated in autumn parses to its first (summer time) occurrence.
  EXPECT_EQ(Clock::parse_local("2026-10-25T02:30:00"), unix_time(1792888200));
  // An hour later the local text is the same, so for this second occurrence formatting and parsing
  // do not round trip.
  EXPECT_EQ(Clock::format_local(unix_time(1792888200 + 3600)), "2026-10-25T02:30:00");
  // This is a Sunday, so weekdays count from Sunday as 0.
  EXPECT_EQ(Clock::to_local(unix_time(1792888200)).weekday, 0);
}

TEST(Clock, MalformedOrOutOfRangeTextIsRefused) {
  ScopedTimeZone zone("UTC");
  // Days are checked against the month and year: 29 February is refused for 2026 though accepted
  // for 2024 above. Signs, spaces, suffixes and missing digits are refused too.
  for (const char* text : {"2026-13-01T00:00:00", "2026-00-10T00:00:00", "2026-02-30T00:00:00",
                           "2026-02-29T00:00:00", "2026-04-31T00:00:00", "2026-01-00T00:00:00",
                           "2026-01-01T24:00:00", "2026-01-01T00:60:00", "2026-01-01T00:00:60",
                           "0000-01-01T00:00:00", "abc", "", "2026-01-01T00:00:00Z",
                           "2026-01-01T00:00:00 ", " 2026-01-01T00:00:00", "2026-01-01 00:00:00",
                           "2026-1-01T00:00:00", "+026-01-01T00:00:00", "2026-01-01T0a:00:00",
                           "2026/01/01T00:00:00"}) {
    EXPECT_FALSE(Clock::parse_local(text)) << '"' << text << '"';
  }
  // The nanosecond count ends in 2262 and starts in 1677: beyond it, a year would wrap.
  for (const char* text : {"2262-05-01T00:00:00", "9999-12-31T23:59:59", "1677-01-01T00:00:00"}) {
    std::string why;
    EXPECT_FALSE(Clock::parse_local(text, &why)) << text;
    EXPECT_EQ(why, "is beyond the clock's range, 1677-09-21T00:12:44Z to 2262-04-11T23:47:16Z") << text;
  }
  // The outermost whole seconds still fit: 2^63 nanoseconds are about 9223372036.85 seconds, so
  // the limits are 9223372036 seconds either side of the epoch.
  EXPECT_EQ(Clock::format_local(*Clock::parse_local("2262-04-11T23:47:16")), "2262-04-11T23:47:16");
  EXPECT_EQ(Clock::format_local(*Clock::parse_local("1677-09-21T00:12:44")), "1677-09-21T00:12:44");
}

}  // namespace
}  // namespace dealership
