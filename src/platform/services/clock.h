// Clock: the injectable wall clock and the local date and time.
//
// Offers: a system clock (the real time, optionally shifted by advance()/set()) and a
// manual clock that moves only when told, with full sub-second precision; conversion
// of a moment to local calendar fields and "YYYY-MM-DDTHH:MM:SS" text, both in the
// time zone of the process (TZ is honoured, read again on each call).
// Does not: measure frame time (that is the World's unscaled frame clock), or know
// about the in-game time of day. Local times that do not exist (the hour skipped when
// summer time starts) are refused by parse_local; times that occur twice (the hour
// repeated when it ends) parse to the earlier moment.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace dealership {

using WallTime = std::chrono::system_clock::time_point;

struct LocalDateTime {
  int year = 0;    // e.g. 2026
  int month = 0;   // 1..12
  int day = 0;     // 1..31
  int hour = 0;    // 0..23
  int minute = 0;  // 0..59
  int second = 0;  // 0..60 (60 only on a leap second)
  int weekday = 0; // 0 = Sunday .. 6 = Saturday
  friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

class Clock {
 public:
  // A system clock, the same as Clock::system().
  Clock() = default;
  // Follows the real clock.
  static Clock system();
  // Starts at `start` and moves only through advance() and set().
  static Clock manual(WallTime start);

  // The moments a clock holds: its nanosecond count spans about 292 years either side
  // of 1970, as the error texts state it.
  static constexpr std::string_view kRange = "1677-09-21T00:12:44Z to 2262-04-11T23:47:16Z";

  WallTime now() const;
  bool is_manual() const { return manual_; }
  // Moves now() by `seconds` (negative goes back). Non-finite steps, and steps that
  // would leave kRange, are refused: false, and now() stays.
  bool advance(double seconds);
  // Makes now() return `t` (a system clock keeps running from there).
  void set(WallTime t);

  // now() in local calendar fields.
  LocalDateTime local_now() const { return to_local(now()); }
  // `t` in local calendar fields; all zero if the platform cannot convert it.
  static LocalDateTime to_local(WallTime t);
  // Reads exactly "YYYY-MM-DDTHH:MM:SS" as local time; nullopt when malformed, out of
  // range (month 13, 30 February, hour 24...), not a moment of the local zone or beyond
  // kRange. `reason`, when given, then receives why, to follow the quoted text:
  // "is not a local time YYYY-MM-DDTHH:MM:SS" or "is beyond the clock's range, ...".
  static std::optional<WallTime> parse_local(std::string_view text, std::string* reason = nullptr);
  // "YYYY-MM-DDTHH:MM:SS" of `t` in local time (whole seconds, rounded down).
  static std::string format_local(WallTime t);

 private:
  bool manual_ = false;
  WallTime manual_now_{};                           // manual: the current time
  std::chrono::system_clock::duration offset_{};    // system: added to the real time
};

}  // namespace dealership
