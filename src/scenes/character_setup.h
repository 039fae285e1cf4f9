// The walking character of the town: the character package's capsule (tag
// "Character", named "Character") at the start pose from assets/driving.json, with the
// game's VCarEnterExit, an Animator and the driver package's parts; its camera rig
// under the walking mode object; and the trigger volumes of the sellers' buy points
// that the character walks into.
// Does not offer: the cars' own volumes and seats (scenes/driving_setup.h).
#pragma once

#include "platform/handle.h"

namespace dealership {

class World;
class GameManager;
struct DrivingDef;

// Builds the character at def.character; the driving flow's carEnterExit names it.
void build_walking_character(World& world, ObjectId root, GameManager& gm, const DrivingDef& def);

}  // namespace dealership
