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

// Bullet's ray cast against a convex box is centimetres off once the box spans tens of
// metres (a town's ground); a static box that large becomes 12 triangles, which rays
// and wheels hit exactly.
constexpr float kLargeStaticBox = 20.0f;   // metres of extent

ColliderPart box_mesh(Vec3 center, Vec3 half) {
  auto mesh = std::make_shared<btTriangleMesh>();
  const Vec3 c[8] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}};
  const int faces[12][3] = {{0, 2, 1}, {0, 3, 2}, {4, 5, 6}, {4, 6, 7}, {0, 1, 5}, {0, 5, 4},
                            {3, 6, 2}, {3, 7, 6}, {0, 4, 7}, {0, 7, 3}, {1, 2, 6}, {1, 6, 5}};
  for (const auto& f : faces) {
    mesh->addTriangle(to_bt(center + c[f[0]] * half), to_bt(center + c[f[1]] * half), to_bt(center + c[f[2]] * half));
  }
  ColliderPart part;
  part.shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
  part.mesh = std::move(mesh);
  return part;
}

void add_box(Vec3 center, Vec3 size, Vec3 scale, bool is_static, std::vector<ColliderPart>& out) {
  const Vec3 half = glm::max(size * scale * 0.5f, Vec3(kMinExtent));
  if (is_static && max_axis(half) * 2.0f > kLargeStaticBox) {
    out.push_back(box_mesh(center * scale, half));
    return;
  }
  out.push_back({center * scale, std::make_unique<btBoxShape>(to_bt(half)), nullptr});
}

}  // namespace

void Collider::changed() { world().system<PhysicsWorld>().mark_dirty(object_id()); }

void BoxCollider::build_shapes(Vec3 scale, bool is_static, std::vector<ColliderPart>& out) const {
  add_box(center, size, abs_scale(scale), is_static, out);
}

void SphereCollider::build_shapes(Vec3 scale, bool, std::vector<ColliderPart>& out) const {
  const Vec3 s = abs_scale(scale);
  const float r = std::max(radius * max_axis(s), kMinExtent);
  out.push_back({center * s, std::make_unique<btSphereShape>(r), nullptr});
}

void CapsuleCollider::build_shapes(Vec3 scale, bool, std::vector<ColliderPart>& out) const {
  const Vec3 s = abs_scale(scale);
  const float r = std::max(radius * std::max(s.x, s.z), kMinExtent);
  // Bullet's height is the straight part between the caps.
  const float straight = std::max(height * s.y - 2.0f * r, 0.0f);
  out.push_back({center * s, std::make_unique<btCapsuleShape>(r, straight), nullptr});
}

void BoxesCollider::build_shapes(Vec3 scale, bool is_static, std::vector<ColliderPart>& out) const {
  const Vec3 s = abs_scale(scale);
  for (const ColliderBox& box : boxes) add_box(center + box.center, box.size, s, is_static, out);
}

}  // namespace dealership
