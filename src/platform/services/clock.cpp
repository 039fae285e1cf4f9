#include "platform/services/clock.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <limits>

namespace dealership {
namespace {

using Duration = std::chrono::system_clock::duration;
using Rep = Duration::rep;

// a + b, or nullopt when the sum leaves the range of the tick count.
std::optional<Duration> checked_sum(Duration a, Duration b) {
  Rep sum = 0;
  if (__builtin_add_overflow(a.count(), b.count(), &sum)) return std::nullopt;
  return Duration(sum);
}

std::optional<Duration> seconds_to_duration(double seconds) {
  if (!std::isfinite(seconds)) return std::nullopt;
  const double ticks = std::round(seconds * Duration::period::den / Duration::period::num);
  // 2^63 is exactly representable; anything at or beyond it does not fit the tick count.
  constexpr double kLimit = 9223372036854775808.0;
  if (ticks >= kLimit || ticks < -kLimit) return std::nullopt;
  return Duration(static_cast<Rep>(ticks));
}

bool is_leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int days_in_month(int year, int month) {
  static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && is_leap(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

// Reads `count` decimal digits at `pos`; nullopt if any is not a digit.
std::optional<int> digits(std::string_view text, std::size_t pos, std::size_t count) {
  int value = 0;
  for (std::size_t i = pos; i < pos + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

std::optional<std::tm> parse_fields(std::string_view text) {
  // "YYYY-MM-DDTHH:MM:SS": the separators sit at fixed places.
  constexpr std::string_view kShape = "0000-00-00T00:00:00";
  if (text.size() != kShape.size()) return std::nullopt;
  for (std::size_t i = 0; i < kShape.size(); ++i) {
    if (kShape[i] != '0' && text[i] != kShape[i]) return std::nullopt;
  }
  const auto year = digits(text, 0, 4), month = digits(text, 5, 2), day = digits(text, 8, 2);
  const auto hour = digits(text, 11, 2), minute = digits(text, 14, 2), second = digits(text, 17, 2);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  if (*year < 1 || *month < 1 || *month > 12 || *day < 1 || *day > days_in_month(*year, *month) ||
      *hour > 23 || *minute > 59 || *second > 59) {
    return std::nullopt;
  }
  std::tm fields{};
  fields.tm_year = *year - 1900;
  fields.tm_mon = *month - 1;
  fields.tm_mday = *day;
  fields.tm_hour = *hour;
  fields.tm_min = *minute;
  fields.tm_sec = *second;
  return fields;
}

// The fields read as a UTC time, in seconds since the epoch.
std::int64_t utc_seconds(const std::tm& f) {
  const std::chrono::sys_days day = std::chrono::year(f.tm_year + 1900) / (f.tm_mon + 1) / f.tm_mday;
  return static_cast<std::int64_t>(day.time_since_epoch().count()) * 86400 + f.tm_hour * 3600 + f.tm_min * 60 +
         f.tm_sec;
}

bool same_fields(const std::tm& a, const std::tm& b) {
  return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday && a.tm_hour == b.tm_hour &&
         a.tm_min == b.tm_min && a.tm_sec == b.tm_sec;
}

// The earliest moment at which the local clock shows `fields`, if it ever does (the hour
// skipped in spring never shows; the hour repeated in autumn shows twice). A moment is the
// fields less the zone's offset from UTC, and the offsets that can apply are those a day
// either side and at the fields themselves; each is tried and checked. mktime would do the
// same, but asked for a summer time in a zone without one it searches decades.
std::optional<std::time_t> earliest_local_moment(const std::tm& fields) {
  const std::int64_t as_utc = utc_seconds(fields);
  std::optional<std::time_t> earliest;
  for (const std::int64_t near : {as_utc - 86400, as_utc, as_utc + 86400}) {
    std::tm shown{};
    const auto probe = static_cast<std::time_t>(near);
    if (localtime_r(&probe, &shown) == nullptr) continue;
    const auto moment = static_cast<std::time_t>(as_utc - shown.tm_gmtoff);
    if (localtime_r(&moment, &shown) == nullptr || !same_fields(shown, fields)) continue;
    if (!earliest || moment < *earliest) earliest = moment;
  }
  return earliest;
}

}  // namespace

Clock Clock::system() { return Clock{}; }

Clock Clock::manual(WallTime start) {
  Clock clock;
  clock.manual_ = true;
  clock.manual_now_ = start;
  return clock;
}

WallTime Clock::now() const {
  if (manual_) return manual_now_;
  return std::chrono::system_clock::now() + offset_;
}

bool Clock::advance(double seconds) {
  const auto step = seconds_to_duration(seconds);
  if (!step) return false;
  const auto moved = checked_sum(now().time_since_epoch(), *step);
  if (!moved) return false;
  if (manual_) {
    manual_now_ = WallTime(*moved);
  } else if (const auto shifted = checked_sum(offset_, *step)) {
    offset_ = *shifted;
  } else {
    return false;
  }
  return true;
}

void Clock::set(WallTime t) {
  if (manual_) {
    manual_now_ = t;
  } else {
    offset_ = t - std::chrono::system_clock::now();
  }
}

LocalDateTime Clock::to_local(WallTime t) {
  // floor, not to_time_t's truncation: 0.5 s before the epoch is 23:59:59.
  const auto seconds = std::chrono::floor<std::chrono::seconds>(t.time_since_epoch()).count();
  if (seconds > std::numeric_limits<std::time_t>::max() ||
      seconds < std::numeric_limits<std::time_t>::min()) {
    return {};
  }
  const auto moment = static_cast<std::time_t>(seconds);
  tzset();  // localtime_r need not look at TZ again by itself
  std::tm fields{};
  if (localtime_r(&moment, &fields) == nullptr) return {};
  return LocalDateTime{fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday, fields.tm_hour,
                       fields.tm_min,         fields.tm_sec,     fields.tm_wday};
}

std::optional<WallTime> Clock::parse_local(std::string_view text, std::string* reason) {
  auto refuse = [&](std::string why) -> std::optional<WallTime> {
    if (reason) *reason = std::move(why);
    return std::nullopt;
  };
  const auto fields = parse_fields(text);
  if (!fields) return refuse("is not a local time YYYY-MM-DDTHH:MM:SS");
  tzset();  // localtime_r need not look at TZ again by itself
  const std::optional<std::time_t> earliest = earliest_local_moment(*fields);
  if (!earliest) return refuse("is not a local time YYYY-MM-DDTHH:MM:SS");
  // from_time_t past the nanosecond count would overflow (2262 wrapped to 1816).
  const auto held = std::chrono::duration_cast<std::chrono::seconds>(Duration::max()).count();
  if (*earliest > held || *earliest < -held) return refuse("is beyond the clock's range, " + std::string(kRange));
  return std::chrono::system_clock::from_time_t(*earliest);
}

std::string Clock::format_local(WallTime t) {
  const LocalDateTime local = to_local(t);
  std::array<char, 64> text{};
  std::snprintf(text.data(), text.size(), "%04d-%02d-%02dT%02d:%02d:%02d", local.year, local.month,
                local.day, local.hour, local.minute, local.second);
  return text.data();
}

}  // namespace dealership
