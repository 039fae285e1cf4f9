// What must hold in the game after any step a player takes, read through the game's
// own answers (car_records, slots) and the flows' published state:
// - the coins are never negative;
// - no car is in two places: in two slots, or driven and on the tow truck at once;
// - a slot holds only a car the dealer owns (but the car of the sale in progress);
// - every owned car is in a slot, driven, on the truck, moving to the workshop, or
//   where it was left (its object in the town, not back at its seller for sale);
// - a car taken at the auction stays taken: a computer bidder's is never owned, and a
//   car gone for good is not in the town;
// - the player seated in the auction hall always has a way out (the bidding panel,
//   the panel after a lot, or the no-car panel's leave button), but while the seat's
//   fade runs or a car is being brought on.
// Each broken one is a line naming the cars and the slots.
#pragma once

#include <string>
#include <vector>

namespace dealership {
class World;
}

namespace dealership::monkey {

std::vector<std::string> broken_invariants(World& world);

}  // namespace dealership::monkey
