// The shape rules' posed parts: what is drawn from an object's state each frame.
//
// Offers: pose_car() (the body type's mesh in the car's paint, brake lamps lit while
// its controller brakes, a wheel at each wheel object's pose, which the vehicle turns
// and steers (at the usual mounts when it has none), and a sign on the roof while its
// "ForSaleSign" is shown), the figures' posing by role
// (pose_player, pose_customer, pose_seller: jointed parts in the pose the figure's state
// picks, clothes coloured by role) with figure_look() and figure_pose_of(), and
// pose_sidewalk() (pavement with a kerb along both long sides, in metres whatever the
// piece's size).
// Does not offer: which object gets which (the rule table in scene_shapes.cpp).
#pragma once

#include "app/window/scene_shapes.h"

namespace dealership {

enum class FigureRole { Player, Seller, Customer, Mechanic };
struct FigureLook {
  Vec4 shirt{1, 1, 1, 1};
  Vec4 trousers{1, 1, 1, 1};
};
FigureLook figure_look(FigureRole role);
// The pose a figure is drawn in: driving while its driver package is on, seated on a
// seat, else by its speed.
FigurePose figure_pose_of(const GameObject& figure, float speed);

void pose_car(const GameObject& car, const Mat4& base, ShapeContext& context);
void pose_player(const GameObject& figure, const Mat4& base, ShapeContext& context);
void pose_customer(const GameObject& figure, const Mat4& base, ShapeContext& context);
void pose_seller(const GameObject& figure, const Mat4& base, ShapeContext& context);
void pose_mechanic(const GameObject& figure, const Mat4& base, ShapeContext& context);
void pose_sidewalk(const GameObject& piece, const Mat4& base, ShapeContext& context);

}  // namespace dealership
