// The tow truck of the town: the truck with its chassis, lifting platform, ramp
// animator and wheels (hidden until a tow), the two paths "splin" and "splin1" whose
// last points ride on the chassis, the TwoCar controller, the fee on the tow flow, and
// under "Canvas" the drive-or-tow choice behind carEnterBtn, the direct delivery
// confirmation (reached from auctioncarMovePanel), the notice of a refused tow, the
// after-purchase tutorial panel and the full-screen fade.
// Does not offer: the workshop bays and the customization screen.
#pragma once

#include "platform/handle.h"

namespace dealership {

class World;
class GameManager;
struct TowDef;

// Builds the truck under `root`; needs the driving buttons (build_driving) first.
void build_tow(World& world, ObjectId root, GameManager& gm, const TowDef& def);

}  // namespace dealership
