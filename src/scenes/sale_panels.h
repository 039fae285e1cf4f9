// The selling screens of the town: the price panel, the talk control, the sale
// conversation with its bargaining panel, the sold-car panel, the customer figures
// and the offices' customer entrances.
#pragma once

#include "platform/handle.h"

namespace dealership {

class World;
class GameManager;
struct GameData;

// Builds them under the town's "Canvas" (`canvas`) and `root`, and fills GameManager's
// sale fields; registers one template per customer figure name.
void build_sale_panels(World& world, GameManager& gm, const GameData& data, ObjectId root, ObjectId canvas);

}  // namespace dealership
