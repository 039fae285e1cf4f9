// The auction of the town: the week countdown (AuctionWeekTimer on the GameManager
// object, its labels in the HUD), the hall's open label and marker, and the hall's
// yard (stage, gates, seats, bidders, crowd, seat prompt) with its panels.
// Does not offer: the hall's building and sign (town_world.json).
#pragma once

#include "platform/handle.h"

namespace dealership {

class World;
class GameManager;
struct AuctionDef;

// Builds the auction under `root`; needs the town's interface (build_town_interface).
void build_auction(World& world, ObjectId root, GameManager& gm, const AuctionDef& def);

}  // namespace dealership
