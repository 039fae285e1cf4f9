// The town's props and buildings as meshes.
//
// Offers: prop_models(). At real size, origin on the ground, +Z forward: "tree",
// "street_lamp" (its head reaches forward over +Z), "slot_lines" (a parking slot's
// painted lines, 3 m by 5.5 m) and "slot_outline" (a thin line inside them that the
// slot's state colours). Filling the 1 m block (x and z within ±0.5, y from 0 to 1),
// drawn scaled to the piece's full extents: "bench" (seat facing +Z), "litter_bin",
// "hedge", "fence" (a panel: a post at each end, three rails along X), "sign" (a wall
// panel facing +Z), "sign_post" (a panel on two posts),
// "awning" (dipping towards +Z), "building" (a facade block under a roof slab),
// "auction_hall" (the same with a steel door on each side along X), "storefront" (a
// slab of a facade's street storeys, laid once up from its foot, over a building's
// front) and "roller_door" (rolled up over a doorway, face +Z).
// The tree, the lamp, the bench and the hedge have plainer models for far off, named
// with "_far", in the same space.
// Does not offer: which object gets which (scene_shapes.h).
#pragma once

#include <vector>

#include "app/window/model_mesh.h"

namespace dealership {

std::vector<Model> prop_models();

}  // namespace dealership
