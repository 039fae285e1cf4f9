// Builds the repair bay: its lift under the lift anchor, the mechanic, the bay's sign
// and camera, the repair panels (the mechanic's offer and the damage notice), the
// progress bar, the quick repair's offer in the driving controls' small panel.
//
// Offers: build_repair_shop (after the driving controls and the damage button exist).
// Does not offer: the damage records (scenes/workshop_setup.h).
#pragma once

#include "platform/scene/object.h"

namespace dealership {

class GameManager;
class World;
struct RepairShopDef;

void build_repair_shop(World& world, ObjectId root, GameManager& gm, const RepairShopDef& def);

}  // namespace dealership
