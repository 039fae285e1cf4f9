// The tow truck ramp's tilt as the view draws it, read from the ramp's animator.
//
// Offers: the tilt of a ramp object now, eased through a table of its states
// ("hydrolick1" lowers the ramp, "hydrolick1 0" lifts it), and that tilt as a turn.
// Does not offer: moving anything in the game; the scene's objects stay where the game
// put them, only the drawn platform turns about its hinge.
#pragma once

#include "platform/math.h"

namespace dealership {

class Animator;
class GameObject;

// The ramp's tilt now, in degrees: eased through the current state's row, 0 (flat) for
// a state the table lacks.
float ramp_tilt_degrees(const Animator& ramp);
// The turn of the object's parts about its origin (the hinge): its animator's tilt, or
// none when it has no animator.
Mat4 ramp_turn(const GameObject& object);

}  // namespace dealership
