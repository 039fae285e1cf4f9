#include "app/window/follow_camera.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "app/window/scene_camera.h"
#include "platform/packages/character/third_person_character.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/world.h"

namespace dealership {
namespace {

CameraTarget target_of(const GameObject& object, bool vehicle, ObjectId who) {
  return CameraTarget{object.position(), object.euler_angles().y, vehicle, who, object.id()};
}

// One step of a critically damped spring towards `goal` over about `seconds` (the
// closed form's usual rational fit of its exponential: stable at any step).
template <class T>
T damped_step(T value, T goal, T& speed, float seconds, float dt) {
  const float omega = 2.0f / std::max(seconds, 1e-4f);
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const T change = value - goal;
  const T push = (speed + omega * change) * dt;
  speed = (speed - omega * push) * decay;
  return goal + (change + push) * decay;
}

constexpr float kNearest = 0.8f;   // metres: a wall right behind still leaves the target in view
// Degrees the view may rise above the chosen pitch to look over a wall behind.
constexpr std::array<float, 4> kLifts{0.0f, 15.0f, 30.0f, 45.0f};

// Shortest signed turn from `from` to `to`, degrees in (-180, 180].
float turn_between(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

}  // namespace

std::optional<CameraTarget> camera_target(const World& world) {
  return camera_target(world, world.find_with_tag("Character"));
}

std::optional<CameraTarget> camera_target(const World& world, const GameObject* character) {
  if (character != nullptr) {
    // Seated at the wheel: the chase view follows the car the character sits in.
    for (const GameObject* up = character->parent_object(); up; up = up->parent_object()) {
      if (up->tag == "Cars") return target_of(*up, true, character->id());
    }
    CameraTarget on_foot = target_of(*character, false, character->id());
    if (const auto* walker = character->get_component<ThirdPersonCharacter>()) on_foot.view_heading = walker->heading_degrees();
    return on_foot;
  }
  if (const GameObject* car = world.find_with_tag("Player")) return target_of(*car, true, car->id());
  return std::nullopt;
}

void FollowCamera::look(float dx, float dy) {
  if (dx == 0.0f && dy == 0.0f) return;
  yaw_ = wrap_degrees(yaw_ + dx * def_.degrees_per_pixel);
  pitch_ = std::clamp(pitch_ + dy * def_.degrees_per_pixel, def_.min_pitch, def_.max_pitch);
  since_look_ = 0.0;
}

void FollowCamera::zoom(float steps) {
  distance_ = std::clamp(distance_ - steps * def_.metres_per_wheel_step, def_.min_distance, def_.max_distance);
}

void FollowCamera::follow(const std::optional<CameraTarget>& target, double dt, const CameraRay& ray) {
  since_look_ += dt;
  const float step = static_cast<float>(dt);
  if (!target) {
    had_target_ = false;
    if (since_look_ > def_.settle_seconds && !was_overview_) {
      distance_ = shown_ = def_.overview_distance;
      pitch_ = def_.overview_pitch;
      was_overview_ = true;
    }
    shown_ = distance_;
    lift_ = lift_speed_ = 0.0f;
    return;
  }
  was_overview_ = false;
  // A target seen for the first time: start behind it, looking its way, at its usual
  // distance (not the overview's, nor the last scene's zoom).
  if (!had_target_ || target->who != who_) {
    yaw_ = wrap_degrees(target->view_heading.value_or(target->heading_degrees));
    pitch_ = target->is_vehicle ? def_.vehicle_pitch : def_.start_pitch;
    distance_ = shown_ = target->is_vehicle ? def_.vehicle_distance : def_.character_distance;
    lift_ = lift_speed_ = 0.0f;
    was_vehicle_ = target->is_vehicle;
    focus_ = target->position + Vec3(0, look_height(target->is_vehicle), 0);
    focus_speed_ = {};
    shown_speed_ = 0.0f;
    had_target_ = true;
    who_ = target->who;
  }
  // Getting in or out of the car sets the distance and pitch to suit the new target;
  // the eye eases there.
  if (target->is_vehicle != was_vehicle_) {
    distance_ = target->is_vehicle ? def_.vehicle_distance : def_.character_distance;
    pitch_ = target->is_vehicle ? def_.vehicle_pitch : def_.start_pitch;
    was_vehicle_ = target->is_vehicle;
  }
  const Vec3 wanted = target->position + Vec3(0, look_height(target->is_vehicle), 0);
  focus_ = damped_step(focus_, wanted, focus_speed_, def_.smooth_seconds, step);
  // Left alone, the view settles behind the car, or on foot on the heading the game walks by.
  const float settle_on = target->is_vehicle ? target->heading_degrees : target->view_heading.value_or(yaw_);
  if (since_look_ > def_.settle_seconds || !target->is_vehicle) {
    const float swing = 1.0f - std::exp(-3.0f * step);
    yaw_ = wrap_degrees(yaw_ + turn_between(yaw_, settle_on) * swing);
  }
  // A wall between the target and the eye: the view rises to look over it when a
  // steeper one is clear, and the eye stays in front of whatever still stands in the
  // way (at once: never inside), backing out eased once the way clears.
  float lift = 0.0f;
  if (ray) {
    float best_room = -1.0f;
    for (float extra : kLifts) {
      const float pitch = std::min(pitch_ + extra, def_.max_pitch);
      const float room = room_along(ray, back(pitch), target->body);
      if (room > best_room + 0.25f) {
        best_room = room;
        lift = pitch - pitch_;
      }
      if (room >= distance_) break;
    }
  }
  lift_ = damped_step(lift_, lift, lift_speed_, def_.smooth_seconds, step);
  const float room = ray ? room_along(ray, back(shown_pitch()), target->body) : distance_;
  shown_ = damped_step(shown_, room, shown_speed_, def_.smooth_seconds, step);
  if (shown_ > room) {
    shown_ = room;
    shown_speed_ = 0.0f;
  }
}

float FollowCamera::room_along(const CameraRay& ray, Vec3 direction, ObjectId ignore) const {
  const auto hit = ray(focus_, direction, distance_ + def_.clearance, ignore);
  return hit ? std::clamp(*hit - def_.clearance, std::min(kNearest, distance_), distance_) : distance_;
}

Vec3 FollowCamera::back(float pitch_degrees) const {
  const float yaw = glm::radians(yaw_);
  const float pitch = glm::radians(pitch_degrees);
  // Behind the focus: opposite the view direction (yaw 0 looks along +Z).
  return {-std::sin(yaw) * std::cos(pitch), std::sin(pitch), -std::cos(yaw) * std::cos(pitch)};
}

CameraRay physics_camera_ray(World& world) {
  PhysicsWorld& physics = world.system<PhysicsWorld>();
  return [&physics](Vec3 from, Vec3 direction, float length, ObjectId ignore) -> std::optional<float> {
    const auto hit = physics.raycast(from, direction, length, kAllLayers, false, ignore);
    return hit ? std::optional<float>(hit->distance) : std::nullopt;
  };
}

Vec3 FollowCamera::eye() const {
  Vec3 eye = focus_ + back(shown_pitch()) * shown_;
  eye.y = std::max(eye.y, 0.3f);  // never below the ground
  return eye;
}

Mat4 FollowCamera::view() const { return look_from(eye(), focus_); }

Mat4 FollowCamera::projection(float aspect) const { return perspective(60.0f, aspect); }

}  // namespace dealership
