#include "app/window/follow_camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/world.h"

namespace dealership {
namespace {

CameraTarget target_of(const GameObject& object, bool vehicle, ObjectId who) {
  return CameraTarget{object.position(), object.euler_angles().y, vehicle, who};
}

// Shortest signed turn from `from` to `to`, degrees in (-180, 180].
float turn_between(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

}  // namespace

std::optional<CameraTarget> camera_target(const World& world) {
  if (const GameObject* character = world.find_with_tag("Character")) {
    // Seated at the wheel: the chase view follows the car the character sits in.
    for (const GameObject* up = character->parent_object(); up; up = up->parent_object()) {
      if (up->tag == "Cars") return target_of(*up, true, character->id());
    }
    return target_of(*character, false, character->id());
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

void FollowCamera::follow(const std::optional<CameraTarget>& target, double dt) {
  since_look_ += dt;
  if (!target) {
    had_target_ = false;
    if (since_look_ > def_.settle_seconds && !was_overview_) {
      distance_ = def_.overview_distance;
      pitch_ = def_.overview_pitch;
      was_overview_ = true;
    }
    return;
  }
  was_overview_ = false;
  // A target seen for the first time: start behind it, looking its way, at its usual
  // distance (not the overview's, nor the last scene's zoom).
  if (!had_target_ || target->who != who_) {
    yaw_ = wrap_degrees(target->heading_degrees);
    pitch_ = def_.start_pitch;
    distance_ = target->is_vehicle ? def_.vehicle_distance : def_.character_distance;
    was_vehicle_ = target->is_vehicle;
    focus_ = target->position + Vec3(0, def_.look_height, 0);
    had_target_ = true;
    who_ = target->who;
  }
  // Getting in or out of the car resets the distance to suit the new target.
  if (target->is_vehicle != was_vehicle_) {
    distance_ = target->is_vehicle ? def_.vehicle_distance : def_.character_distance;
    was_vehicle_ = target->is_vehicle;
  }
  const Vec3 wanted = target->position + Vec3(0, def_.look_height, 0);
  const float ease = 1.0f - std::exp(-10.0f * static_cast<float>(dt));
  focus_ += (wanted - focus_) * ease;
  if (target->is_vehicle && since_look_ > def_.settle_seconds) {
    const float swing = 1.0f - std::exp(-3.0f * static_cast<float>(dt));
    yaw_ = wrap_degrees(yaw_ + turn_between(yaw_, target->heading_degrees) * swing);
  }
}

Vec3 FollowCamera::eye() const {
  const float yaw = glm::radians(yaw_);
  const float pitch = glm::radians(pitch_);
  // Behind the focus: opposite the view direction (yaw 0 looks along +Z).
  const Vec3 back{-std::sin(yaw) * std::cos(pitch), std::sin(pitch), -std::cos(yaw) * std::cos(pitch)};
  Vec3 eye = focus_ + back * distance_;
  eye.y = std::max(eye.y, 0.3f);  // never below the ground
  return eye;
}

Mat4 FollowCamera::view() const {
  // The scene is left-handed (X right, Y up, Z forward); GL's view space is
  // right-handed, so mirror Z before looking.
  const Mat4 mirror = glm::scale(Mat4(1.0f), Vec3(1, 1, -1));
  const Vec3 eye_m = Vec3(mirror * Vec4(eye(), 1));
  const Vec3 focus_m = Vec3(mirror * Vec4(focus_, 1));
  return glm::lookAt(eye_m, focus_m, kVecUp) * mirror;
}

Mat4 FollowCamera::projection(float aspect) const {
  return glm::perspective(glm::radians(60.0f), std::max(aspect, 0.01f), 0.1f, 500.0f);
}

}  // namespace dealership
