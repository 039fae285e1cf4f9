#include "app/window/ramp_pose.h"

#include <array>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <string_view>

#include "platform/anim/animator.h"
#include "platform/scene/object.h"

namespace dealership {
namespace {

// One ramp state: the tilt it eases from and to, over its clip's length.
struct RampPose {
  std::string_view state;
  float from_degrees = 0.0f;   // about the hinge's X axis; negative lifts the front
  float to_degrees = 0.0f;
  double seconds = 1.0;        // game seconds from `from_degrees` to `to_degrees`
};

constexpr float kLowered = -10.0f;   // degrees: the front up, the rear end down to the road

// Lowered while the car rolls on; lifted flat again before the truck drives off (1.5 s).
constexpr std::array kPoses{
    RampPose{"hydrolick1", 0.0f, kLowered, 1.0},
    RampPose{"hydrolick1 0", kLowered, 0.0f, 1.5},
};

}  // namespace

float ramp_tilt_degrees(const Animator& ramp) {
  const std::string& state = ramp.current_state();   // drawn every frame: no copies
  for (const RampPose& pose : kPoses) {
    if (state != pose.state) continue;
    const float t = glm::smoothstep(0.0f, 1.0f, ramp.state_progress(pose.seconds));
    return glm::mix(pose.from_degrees, pose.to_degrees, t);
  }
  return 0.0f;
}

Mat4 ramp_turn(const GameObject& object) {
  const Animator* ramp = object.get_component<Animator>();
  if (ramp == nullptr) return Mat4(1.0f);
  return glm::rotate(Mat4(1.0f), glm::radians(ramp_tilt_degrees(*ramp)), Vec3(1, 0, 0));
}

}  // namespace dealership
