// Conversions between the engine's glm types and Bullet's; internal to the physics layer.
#pragma once

#include <btBulletDynamicsCommon.h>

#include "platform/math.h"

namespace dealership {

inline btVector3 to_bt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 to_glm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion to_bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat to_glm(const btQuaternion& q) { return Quat{q.w(), q.x(), q.y(), q.z()}; }
inline btTransform to_bt(Vec3 position, Quat rotation) { return btTransform(to_bt(rotation), to_bt(position)); }

}  // namespace dealership
