// The day of the town: the UISample object and what it drives. Under "Canvas": the
// office-name panel with its field and Save, the hint after it, the hand button, the
// hour texts, the auction-day notice, the auction's start alert and countdown box, the
// auction label, the evening warning, the sleep panel and the wake-up card; in the
// world: the first office's door (tagged "Door", with its blocker), the first-run
// marker and scenery, the auction hall's marker, and the lettering of the first
// office's sign.
// Does not offer: the week countdown (the auction's) or the bus stops (town_edge_setup).
#pragma once

#include "platform/handle.h"

namespace dealership {

class World;
class GameManager;
struct DaysDef;

// Builds the day under `root`; needs the walker (build_walking_character), the tow's
// fade (build_tow) and the town's world pieces first.
void build_day(World& world, ObjectId root, GameManager& gm, const DaysDef& def);

}  // namespace dealership
