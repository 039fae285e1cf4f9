// The town's interface: the balances, the driving and walking controls, the alerts,
// the second office's offer, the pause menu with its settings, the discount badge and
// the auction's countdown bar, on one canvas ("Town/Canvas").
// Does not offer: the buying and selling panels (purchase_panels.h, sale_panels.h).
#pragma once

#include "platform/handle.h"

namespace dealership {

class CarCustomizationUI;
class GameManager;
class OfficeFlow;
class World;

// Builds the canvas under `root` and fills the objects GameManager and its parts hold.
void build_town_interface(World& world, ObjectId root, GameManager& gm, OfficeFlow& office,
                          CarCustomizationUI& customization);

}  // namespace dealership
