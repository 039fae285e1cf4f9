// The town's two play modes, in the order GameManager lists its `playModes` and
// `controls`: driving first, then walking.
//
// Offers: showing or hiding one mode's entry of such a list, and switching a pair to one
// mode. A list shorter than the mode's position is left alone.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/handle.h"

namespace dealership {

class World;

enum class PlayMode : std::size_t { driving = 0, walking = 1 };

// Shows or hides `mode`'s entry of `list` (playModes or controls).
void show_mode(World& world, const std::vector<ObjectId>& list, PlayMode mode, bool shown);
// Shows `mode`'s entry of the pair and hides the other's.
void switch_mode(World& world, const std::vector<ObjectId>& pair, PlayMode mode);

}  // namespace dealership
