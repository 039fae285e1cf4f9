// Colliders: the shapes a scene object takes part in physics with.
//
// Offers: box, sphere, capsule and a compound of boxes (what a car body mesh is made
// of here), each switched on and off through the component's enabled flag, each solid
// or a trigger. Solid colliders join the nearest RigidBody on their object or an
// ancestor; without one they are static. Trigger colliders follow their own object.
// Shapes are taken in the object's local space and scaled by its world scale.
// Does not offer: triangle meshes, physic materials beyond friction and bounciness,
// re-hosting after a collider's object is re-parented under another body.
#pragma once

#include <memory>
#include <vector>

#include "platform/scene/component.h"

class btCollisionShape;

namespace dealership {

// One primitive of a collider, placed in the collider object's local space.
struct ColliderPart {
  Vec3 center{};                             // metres, already scaled
  std::unique_ptr<btCollisionShape> shape;
  std::shared_ptr<void> mesh;                // triangle data a mesh shape points into
};

class Collider : public Component {
 public:
  bool is_trigger = false;
  Vec3 center{};              // metres, in the object's local space
  float friction = 0.6f;      // Coulomb coefficient
  float bounciness = 0.0f;    // 0 no bounce, 1 full bounce

  // Appends this collider's primitives at the given world scale; static ones may be meshes.
  virtual void build_shapes(Vec3 scale, bool is_static, std::vector<ColliderPart>& out) const = 0;
  // Tells the physics world the collider changed (call after editing size fields).
  void changed();

 protected:
  void on_enable() override { changed(); }
  void on_disable() override { changed(); }
};

class BoxCollider final : public Collider {
  DEALERSHIP_COMPONENT(BoxCollider)
 public:
  Vec3 size{1.0f, 1.0f, 1.0f};   // metres, full extents
  void build_shapes(Vec3 scale, bool is_static, std::vector<ColliderPart>& out) const override;
};

class SphereCollider final : public Collider {
  DEALERSHIP_COMPONENT(SphereCollider)
 public:
  float radius = 0.5f;           // metres
  void build_shapes(Vec3 scale, bool is_static, std::vector<ColliderPart>& out) const override;
};

// Upright (local Y) capsule: height is the full height, caps included.
class CapsuleCollider final : public Collider {
  DEALERSHIP_COMPONENT(CapsuleCollider)
 public:
  float radius = 0.5f;           // metres
  float height = 2.0f;           // metres
  void build_shapes(Vec3 scale, bool is_static, std::vector<ColliderPart>& out) const override;
};

// A body mesh approximated by boxes.
struct ColliderBox {
  Vec3 center{};                 // metres, local
  Vec3 size{1.0f, 1.0f, 1.0f};   // metres, full extents
};
class BoxesCollider final : public Collider {
  DEALERSHIP_COMPONENT(BoxesCollider)
 public:
  std::vector<ColliderBox> boxes;
  void build_shapes(Vec3 scale, bool is_static, std::vector<ColliderPart>& out) const override;
};

}  // namespace dealership
