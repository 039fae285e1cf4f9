// The selling screens of the town: the price panel, the talk control, the sale
// conversation with its bargaining panel, the sold-car panel, the customer figures
// and the offices' customer entrances.
#pragma once

#include "platform/handle.h"

namespace dealership {

class World;
class SaleFlow;
struct GameData;

// Builds them under the town's "Canvas" (`canvas`) and `root`, and fills the sale
// flow's objects; registers one template per customer figure name. The buttons call
// the flow under GameManager's name (the flow is a part of it).
void build_sale_panels(World& world, SaleFlow& sale, const GameData& data, ObjectId root, ObjectId canvas);

}  // namespace dealership
