// The day's calendar and hours as plain rules, and the texts the day shows.
//
// Offers: which days hold the auction, the auction window's and the evening's hours,
// the sleep's and the week's spans, and the auction countdown text "mm:ss".
// Does not offer: the clock itself (the weather package's TimeOfDay) or the week
// countdown's text (the auction's AuctionWeekTimer).
#pragma once

#include <string>

namespace dealership::day_rules {

inline constexpr float kMorningHours = 8.0f;          // a day starts, and a sleep wakes, at 8:00
inline constexpr float kAuctionOpens = 10.0f;         // both bounds exclusive
inline constexpr float kAuctionCloses = 15.0f;
inline constexpr float kWarningFrom = 17.3f;          // 17:18, inclusive
inline constexpr float kSleepFrom = 18.3f;            // 18:18, inclusive: the clock stops
inline constexpr float kSleepWeekSeconds = 46800.0f;  // 13 h a sleep takes off the week countdown
inline constexpr float kWeekAfterAuction = 532800.0f; // 6 days 4 h: the week countdown after an auction day
inline constexpr int kAuctionEvery = 7;               // days

// Day 0 (a save never set up), 7, 14, ...
bool is_auction_day(int day_count);
// After 10:00 and before 15:00.
bool auction_window_open(float hours);
// From 17:18 to 18:18, both included.
bool sleep_warning_due(float hours);
// From 18:18 on.
bool sleep_due(float hours);
// "mm:ss" of whole minutes and seconds; never below "00:00".
std::string auction_countdown_text(float seconds);

}  // namespace dealership::day_rules
