// Lettering on the town's signs: block capitals that stand out from a sign's face and
// light up at night.
//
// Offers: glyph_models() (a model "glyph_X" per capital, digit and mark, a 5 by 7 grid of
// blocks 1 m tall whose foot is at y = 0 and left edge, as a reader sees it, at x = 0
// (the letter runs towards -X, the reader's right on a +Z face), face +Z), sign_title()
// (what a sign object's name word says: the offices "USED CARS", the workshop
// "REPAIR SHOP", the auction hall "AUCTION"), sign_words() (the sign's own Text3D, the
// office's name, else its title) and pose_titled_sign() (the sign's panel at the
// object's size and its words centred on its face in block capitals, in metres whatever
// the size).
// Does not offer: which object gets a sign (the rule table in scene_shapes.cpp).
#pragma once

#include <string_view>
#include <vector>

#include "app/window/model_mesh.h"
#include "app/window/scene_shapes.h"

namespace dealership {

std::vector<Model> glyph_models();
// The title of a sign named `name` ("OfficeSign_1"); empty for any other name.
std::string_view sign_title(std::string_view name);
// What the sign reads: its Text3D's text when it has one, else its title.
std::string_view sign_words(const GameObject& sign);
void pose_titled_sign(const GameObject& sign, const Mat4& base, ShapeContext& context);

}  // namespace dealership
