// The 3D view's camera: third person behind the character, a chase view behind the
// car being driven (farther back and higher, so the whole car shows); the player turns
// it with the mouse and zooms with the wheel.
//
// Offers: camera_target() (what to follow, read from the scene), FollowCamera (yaw,
// pitch, distance; its focus and distance ease critically damped, so they settle fast
// without overshoot; rays from the target back to the eye raise the view over a wall
// behind when a steeper one is clear, and pull the eye in front of whatever still
// stands between them at once, letting it back out smoothly) and its view/projection
// matrices, and physics_camera_ray() (that ray against the scene's physics world,
// triggers and the followed body left out).
// Does not offer: cameras of particular screens (workshop, customization).
#pragma once

#include <algorithm>
#include <functional>
#include <optional>

#include "platform/handle.h"
#include "platform/math.h"

namespace dealership {

class GameObject;
class World;

struct CameraTarget {
  Vec3 position{};
  float heading_degrees = 0.0f;  // the target's yaw; the chase view settles behind it
  bool is_vehicle = false;
  ObjectId who;                  // the followed figure (the character, also at the wheel;
                                 // else the driven car): a new one, as after a scene
                                 // load, is first seen from behind
  ObjectId body;                 // the object at `position` (the car while driving): the
                                 // camera's ray passes through it
  std::optional<float> view_heading;  // on foot: the heading the game walks by (its camera
                                      // rig's); the view turns there when the player does
                                      // not, so a script walks alike in the window
};

// Metres from `from` along the unit `direction` to the first solid thing within
// `length`, `ignore`'s body left out; nullopt when the way is clear.
using CameraRay = std::function<std::optional<float>(Vec3 from, Vec3 direction, float length, ObjectId ignore)>;
// The ray against the world's physics (read only: it casts, it moves nothing).
CameraRay physics_camera_ray(World& world);

// The active object tagged "Character" (the car it sits in while driving), else the
// driven car (tagged "Player"); nullopt when neither exists.
std::optional<CameraTarget> camera_target(const World& world);
// The same with the character already found (null: none is shown).
std::optional<CameraTarget> camera_target(const World& world, const GameObject* character);

struct FollowCameraDef {
  float min_distance = 3.0f;     // metres
  float max_distance = 30.0f;
  float character_distance = 6.0f;
  float vehicle_distance = 10.0f;
  float start_pitch = 20.0f;     // degrees: a new target's first view
  float vehicle_pitch = 16.0f;   // degrees: the chase view's first view
  float min_pitch = -10.0f;      // degrees, negative looks up from below
  float max_pitch = 70.0f;
  float degrees_per_pixel = 0.25f;
  float metres_per_wheel_step = 1.0f;
  float settle_seconds = 1.5f;   // the chase view swings back behind the car after this
  float look_height = 1.5f;      // metres above the target's origin
  float vehicle_look_height = 1.9f;   // above the car's: the view looks over its roof
  float smooth_seconds = 0.2f;   // the focus's and the distance's easing (critically damped)
  float clearance = 0.4f;        // metres kept between the eye and a wall behind it
  // With nothing to follow: a view over the scene's origin (the first office's lot).
  float overview_distance = 30.0f;
  float overview_pitch = 30.0f;
};

class FollowCamera {
 public:
  explicit FollowCamera(FollowCameraDef def = {}) : def_(def) {}
  // Mouse movement in pixels (right button held) turns the view.
  void look(float dx_pixels, float dy_pixels);
  // Wheel steps, positive toward the target.
  void zoom(float steps);
  // Eases toward the target; `dt` real seconds. With `ray`, keeps the eye in front of
  // whatever stands between the target and the eye.
  void follow(const std::optional<CameraTarget>& target, double dt, const CameraRay& ray = {});

  Vec3 eye() const;
  Vec3 focus() const { return focus_; }
  Mat4 view() const;
  Mat4 projection(float aspect) const;
  float yaw() const { return yaw_; }
  float pitch() const { return pitch_; }
  float distance() const { return distance_; }   // the one the player chose
  float shown_distance() const { return shown_; }  // the one the eye is at now
  float shown_pitch() const { return std::min(pitch_ + lift_, def_.max_pitch); }

 private:
  float look_height(bool vehicle) const { return vehicle ? def_.vehicle_look_height : def_.look_height; }
  // The unit direction from the focus to the eye at that pitch.
  Vec3 back(float pitch_degrees) const;
  // Metres the eye may stand from the focus along `direction` (the wall's distance
  // less the clearance, within kNearest and the chosen distance).
  float room_along(const CameraRay& ray, Vec3 direction, ObjectId ignore) const;

  FollowCameraDef def_;
  float yaw_ = 0.0f;          // degrees; 0 looks along +Z
  float pitch_ = 20.0f;
  float distance_ = 6.0f;
  Vec3 focus_{0, 1.5f, 0};
  Vec3 focus_speed_{};        // metres a second: the critically damped easing's state
  float shown_ = 6.0f;        // metres from the focus to the eye now
  float shown_speed_ = 0.0f;
  float lift_ = 0.0f;         // degrees the view rises over a wall behind, eased
  float lift_speed_ = 0.0f;
  double since_look_ = 1e9;   // seconds since the player last turned the view
  bool was_vehicle_ = false;
  bool was_overview_ = false;
  bool had_target_ = false;   // a new target is first seen from behind
  ObjectId who_;              // the target last followed
};

}  // namespace dealership
