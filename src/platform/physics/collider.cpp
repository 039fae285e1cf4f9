#include "platform/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_convert.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace dealership {
namespace {

constexpr float kMinExtent = 1e-3f;   // metres; thinner shapes are clamped, not dropped

Vec3 abs_scale(Vec3 s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }
float max_axis(Vec3 s) { return std::max({s.x, s.y, s.z}); }

void add_box(Vec3 center, Vec3 size, Vec3 scale, std::vector<ColliderPart>& out) {
  const Vec3 half = glm::max(size * scale * 0.5f, Vec3(kMinExtent));
  out.push_back({center * scale, std::make_unique<btBoxShape>(to_bt(half))});
}

}  // namespace

void Collider::changed() { world().system<PhysicsWorld>().mark_dirty(object_id()); }

void BoxCollider::build_shapes(Vec3 scale, std::vector<ColliderPart>& out) const {
  add_box(center, size, abs_scale(scale), out);
}

void SphereCollider::build_shapes(Vec3 scale, std::vector<ColliderPart>& out) const {
  const Vec3 s = abs_scale(scale);
  const float r = std::max(radius * max_axis(s), kMinExtent);
  out.push_back({center * s, std::make_unique<btSphereShape>(r)});
}

void CapsuleCollider::build_shapes(Vec3 scale, std::vector<ColliderPart>& out) const {
  const Vec3 s = abs_scale(scale);
  const float r = std::max(radius * std::max(s.x, s.z), kMinExtent);
  // Bullet's height is the straight part between the caps.
  const float straight = std::max(height * s.y - 2.0f * r, 0.0f);
  out.push_back({center * s, std::make_unique<btCapsuleShape>(r, straight)});
}

void BoxesCollider::build_shapes(Vec3 scale, std::vector<ColliderPart>& out) const {
  const Vec3 s = abs_scale(scale);
  for (const ColliderBox& box : boxes) add_box(center + box.center, box.size, s, out);
}

}  // namespace dealership
