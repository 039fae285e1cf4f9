// Builds the workshop's parts of the town: every car's damage record (with the vehicle
// package's dents), the damage button of the driving controls and the two sets of
// damage pictures.
//
// Offers: build_workshop (after the cars have their bodies and the controls exist).
// Does not offer: the workshop's data (scenes/workshop_data.h).
#pragma once

#include "platform/scene/object.h"

namespace dealership {

class GameManager;
class World;
struct WorkshopDef;

void build_workshop(World& world, ObjectId root, GameManager& gm, const WorkshopDef& def);

}  // namespace dealership
