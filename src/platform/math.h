// Vector and rotation types of the engine layer, and the Euler-angle convention.
//
// Y is up, Z is forward, X is right; lengths are in metres (the design's "units").
// Euler angles are degrees applied Z, then X, then Y (yaw last), and read back each
// within [0, 360) because saved car rotations rely on that range.
#pragma once

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace dealership {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Rotation from Euler degrees (x pitch, y yaw, z roll).
Quat quat_from_euler_degrees(Vec3 degrees);
// Euler degrees of a rotation, each component within [0, 360).
Vec3 euler_degrees(Quat rotation);
// The rotation whose forward (+Z) points along forward with up as near kVecUp as it can.
Quat look_rotation(Vec3 forward, Vec3 up = Vec3{0.0f, 1.0f, 0.0f});
// from turned towards to by at most max_degrees (to itself when that is far enough).
Quat rotate_towards(Quat from, Quat to, float max_degrees);
// An angle in degrees folded into [0, 360).
float wrap_degrees(float degrees);
// Where `point` lies in the ground plane of a footprint centred on `centre` and turned
// yaw_degrees about +Y: metres along the footprint's own X (first) and Z (second).
Vec2 footprint_local(Vec3 centre, float yaw_degrees, Vec3 point);

inline constexpr Vec3 kVecZero{0.0f, 0.0f, 0.0f};
inline constexpr Vec3 kVecOne{1.0f, 1.0f, 1.0f};
inline constexpr Vec3 kVecUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kVecForward{0.0f, 0.0f, 1.0f};
inline const Quat kQuatIdentity{1.0f, 0.0f, 0.0f, 0.0f};

}  // namespace dealership
