// When the auction hall is open: on an auction day ("DayCount" divisible by 7, 0
// included: a save that never counted a day) from 10:00 to 15:00, both exclusive, of
// the town's clock (the weather package's time of day).
// Offers: auction_day, hall_open. The day clock's own rule (UISample) will answer the
// same question; until then this is the one answer the hall asks.
#pragma once

namespace dealership {

class GameManager;
class SaveStore;

namespace hall_hours {

inline constexpr int kAuctionEvery = 7;        // days
inline constexpr float kOpens = 10.0f;         // hours, exclusive
inline constexpr float kCloses = 15.0f;        // hours, exclusive

bool auction_day(const SaveStore& store);
// An auction day and the clock inside the window; without a clock, never open.
bool hall_open(const GameManager& gm);

}  // namespace hall_hours
}  // namespace dealership
