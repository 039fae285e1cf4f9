// The town's props and buildings as meshes.
//
// Offers: prop_models(). At real size, origin on the ground, +Z forward: "tree",
// "street_lamp" (its head reaches forward over +Z), "bench", "sign" (a panel on a post).
// At 1 m, drawn scaled to the object's size, origin at the middle of the ground face:
// "building" (a facade block under a roof slab), "office" (the same with a glass door,
// an awning and a sign band on its +Z front), "slot_lines" (a parking slot's painted
// lines, 3 m by 5.5 m, real size) and "slot_outline" (a thin line inside them that the
// slot's state colours).
// Does not offer: which object gets which (scene_shapes.h).
#pragma once

#include <vector>

#include "app/window/model_mesh.h"

namespace dealership {

std::vector<Model> prop_models();

}  // namespace dealership
