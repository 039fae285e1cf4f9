// Character package: the third-person walking character and its camera rig.
//
// Offers: ThirdPersonCharacter, which walks a dynamic, upright capsule (a RigidBody
// with frozen rotation and a CapsuleCollider on the same object, origin at the feet)
// from the named inputs "walk-forward", "walk-back", "walk-left", "walk-right",
// "run" and the axes "move-x", "move-y", relative to its camera rig's heading;
// gravity comes from the physics world. It keeps to the ground on slopes up to
// slope_limit, climbs steps up to step_height, stops at walls, faces the way it
// walks, and has an enabled flag plus a skip_movement hook that makes its step end
// without touching the body's velocity (the game sets it while the player drives).
// CharacterCameraRig: the object the front end's camera follows, orbiting the
// character; its yaw turns with the axis "look-x", or follows the view heading a front
// end sends (Input::view_heading).
// make_walking_character() builds both the way the town scene wants them, tagged
// "Character".
// Does not offer: jumping, crouching, swimming, moving platforms, animation (the game
// drives its Animator).
#pragma once

#include <functional>
#include <string>

#include "platform/scene/component.h"

namespace dealership {

class World;

class ThirdPersonCharacter final : public Component {
  DEALERSHIP_COMPONENT(ThirdPersonCharacter)
 public:
  float walk_speed = 1.8f;       // metres per second
  float run_speed = 5.0f;        // metres per second while "run" is down
  float acceleration = 20.0f;    // m/s² towards the wanted speed on the ground
  float air_control = 0.2f;      // share of the acceleration while falling
  float step_height = 0.35f;     // metres it steps up without a jump
  float slope_limit = 45.0f;     // degrees; steeper ground is slid down, not walked
  float turn_speed = 540.0f;     // degrees per second it turns to face its way
  float ground_probe = 0.15f;    // metres below the feet that still count as standing
  bool read_input = true;        // read the named inputs (off: the game sets move_input)
  Vec2 move_input{};             // x right, y forward, each -1..1, used when read_input is off
  bool run_input = false;
  ObjectId camera_rig;           // movement is relative to its heading; null: the character's own
  // While it returns true the movement step ends without touching the velocity.
  std::function<bool()> skip_movement;

  bool is_grounded() const { return grounded_; }
  Vec3 ground_normal() const { return ground_normal_; }
  // The world direction the input asks for this step (unit or zero).
  Vec3 wanted_direction() const { return wanted_; }
  // Degrees about the vertical that "forward" walks: the camera rig's yaw (0 without one).
  float heading_degrees() const;

  static void describe(Describe<ThirdPersonCharacter>& d);

 protected:
  void fixed_update() override;

 private:
  Vec2 read_move() const;
  void probe_ground();
  bool try_step_up(Vec3 direction);

  bool grounded_ = false;
  Vec3 ground_normal_{0.0f, 1.0f, 0.0f};
  float ground_gap_ = 0.0f;      // metres from the feet down to the ground
  Vec3 wanted_{};
};

class CharacterCameraRig final : public Component {
  DEALERSHIP_COMPONENT(CharacterCameraRig)
 public:
  ObjectId target;              // the character it follows
  float yaw = 0.0f;             // degrees about the vertical, 0 looks along +Z
  float look_speed = 120.0f;    // degrees per second at axis "look-x" = 1
  float height = 1.6f;          // metres above the target's feet
  float distance = 4.0f;        // metres behind
  bool read_input = true;

  static void describe(Describe<CharacterCameraRig>& d);

 protected:
  void late_update() override;
};

struct WalkingCharacterDef {
  std::string name = "Player";   // the game finds the traveller by this name
  float mass = 70.0f;            // kilograms
  float radius = 0.3f;           // metres
  float height = 1.8f;           // metres, feet to head
  Vec3 position{};               // world, at the feet
  float yaw = 0.0f;              // degrees
};

// The character (tag "Character", body, capsule, controller) and, as a root of its own,
// its camera rig "CharacterCameraRig" with a "CharacterCamera" child the view is drawn from.
ThirdPersonCharacter& make_walking_character(World& world, const WalkingCharacterDef& def = {});

}  // namespace dealership
