// The tow truck ramp's tilt as the view draws it, read from the ramp's animator.
//
// Offers: the table of ramp states ("hydrolick1" lowers the ramp, "hydrolick1 0" lifts
// it) with the tilt each eases between, and the tilt of a ramp object now.
// Does not offer: moving anything in the game; the scene's objects stay where the game
// put them, only the drawn platform turns about its hinge.
#pragma once

#include <span>
#include <string_view>

#include "platform/math.h"

namespace dealership {

class Animator;
class GameObject;

// One ramp state: the tilt it eases from and to, over its clip's length.
struct RampPose {
  std::string_view state;
  float from_degrees = 0.0f;   // about the hinge's X axis; negative lifts the front
  float to_degrees = 0.0f;
  double seconds = 1.0;        // game seconds from `from_degrees` to `to_degrees`
};

// The ramp states the view knows, one row each.
std::span<const RampPose> ramp_poses();
// The ramp's tilt now, in degrees: eased through the current state's row, 0 (flat) for
// a state the table lacks.
float ramp_tilt_degrees(const Animator& ramp);
// The turn of the object's parts about its origin (the hinge): its animator's tilt, or
// none when it has no animator.
Mat4 ramp_turn(const GameObject& object);

}  // namespace dealership
