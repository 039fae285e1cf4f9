// When the auction hall is open: on an auction day, inside the auction window of the
// town's clock (the weather package's time of day), both as the day's rules say
// (core/day_rules.h).
// Offers: auction_day, hall_open.
#pragma once

namespace dealership {

class GameManager;
class SaveStore;

namespace hall_hours {

bool auction_day(const SaveStore& store);
// An auction day and the clock inside the window; without a clock, never open.
bool hall_open(const GameManager& gm);

}  // namespace hall_hours
}  // namespace dealership
