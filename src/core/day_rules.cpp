/*
 * Holds the day's rules as functions of a day number, an hour or a span of seconds, with no state
 * of their own.
 */
#include "core/day_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace dealership::day_rules {

bool is_auction_day(int day_count) { return day_count % kAuctionEvery == 0; }

bool auction_window_open(float hours) { return hours > kAuctionOpens && hours < kAuctionCloses; }

bool sleep_warning_due(float hours) { return hours >= kWarningFrom && hours <= kSleepFrom; }

// Shares its bound with the warning, so at exactly 18.3 both are true.
bool sleep_due(float hours) { return hours >= kSleepFrom; }

std::string auction_countdown_text(float seconds) {
  // A countdown left running past its end would read negative minutes.
  const float t = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
  // Both parts round down: 125.9 s gives 2 and 5, shown as "02:05".
  const long minutes = static_cast<long>(std::floor(t / 60.0f));
  const long rest = static_cast<long>(std::floor(std::fmod(t, 60.0f)));
  char out[24];
  std::snprintf(out, sizeof out, "%02ld:%02ld", minutes, rest);
  return out;
}

}  // namespace dealership::day_rules
