// Lettering on the town's signs: block capitals that stand out from a sign's face and
// light up at night.
//
// Offers: glyph_models() (a model "glyph_X" per letter the signs use, a 5 by 7 grid of
// blocks 1 m tall whose foot is at y = 0 and left edge, as a reader sees it, at x = 0
// (the letter runs towards -X, the reader's right on a +Z face), face +Z), sign_title()
// (what a sign object's name word says: the offices "USED CARS", the workshop
// "REPAIR SHOP", the auction hall "AUCTION") and pose_titled_sign() (the sign's panel
// at the object's size and its title centred on its face, in metres whatever the size).
// Does not offer: which object gets a sign (the rule table in scene_shapes.cpp), or the
// office's name typed by the player (the game has no naming yet: the title stands in).
#pragma once

#include <string_view>
#include <vector>

#include "app/window/model_mesh.h"
#include "app/window/scene_shapes.h"

namespace dealership {

std::vector<Model> glyph_models();
// The title of a sign named `name` ("OfficeSign_1"); empty for any other name.
std::string_view sign_title(std::string_view name);
void pose_titled_sign(const GameObject& sign, const Mat4& base, ShapeContext& context);

}  // namespace dealership
