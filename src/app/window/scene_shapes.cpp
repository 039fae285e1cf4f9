#include "app/window/scene_shapes.h"

#include <array>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/world.h"
#include "platform/ui/widgets.h"

namespace dealership {
namespace {

constexpr Vec4 kTyre{0.08f, 0.08f, 0.09f, 1};
constexpr Vec4 kGlass{0.55f, 0.7f, 0.8f, 1};
constexpr Vec4 kSkin{0.93f, 0.76f, 0.6f, 1};
constexpr Vec4 kShirt{0.2f, 0.45f, 0.8f, 1};
constexpr Vec4 kAsphalt{0.22f, 0.22f, 0.24f, 1};
constexpr Vec4 kWall{0.82f, 0.74f, 0.6f, 1};
constexpr Vec4 kRoof{0.55f, 0.25f, 0.2f, 1};
constexpr Vec4 kGrass{0.3f, 0.55f, 0.25f, 1};
constexpr Vec4 kBark{0.4f, 0.27f, 0.15f, 1};
constexpr Vec4 kLeaves{0.2f, 0.5f, 0.2f, 1};
constexpr Vec4 kMetal{0.6f, 0.6f, 0.65f, 1};
constexpr Vec4 kProp{0.75f, 0.7f, 0.65f, 1};

// A car about 4.2 m long facing +Z: body, cabin, four wheels.
constexpr std::array kCar{
    ShapePart{ShapeKind::Box, {0, 0.55f, 0}, {1.8f, 0.6f, 4.2f}, {}, true},
    ShapePart{ShapeKind::Box, {0, 1.1f, -0.2f}, {1.6f, 0.55f, 2.2f}, kGlass, false},
    ShapePart{ShapeKind::Cylinder, {-0.85f, 0.35f, 1.35f}, {0.7f, 0.3f, 0.7f}, kTyre, false},
    ShapePart{ShapeKind::Cylinder, {0.85f, 0.35f, 1.35f}, {0.7f, 0.3f, 0.7f}, kTyre, false},
    ShapePart{ShapeKind::Cylinder, {-0.85f, 0.35f, -1.35f}, {0.7f, 0.3f, 0.7f}, kTyre, false},
    ShapePart{ShapeKind::Cylinder, {0.85f, 0.35f, -1.35f}, {0.7f, 0.3f, 0.7f}, kTyre, false},
};
// A person 1.8 m tall standing on the origin: a capsule and a head.
constexpr std::array kCharacter{
    ShapePart{ShapeKind::Cylinder, {0, 0.9f, 0}, {0.6f, 1.0f, 0.6f}, kShirt, false},
    ShapePart{ShapeKind::Sphere, {0, 0.4f, 0}, {0.6f, 0.6f, 0.6f}, kShirt, false},
    ShapePart{ShapeKind::Sphere, {0, 1.45f, 0}, {0.5f, 0.5f, 0.5f}, kSkin, false},
};
constexpr std::array kRoad{ShapePart{ShapeKind::Box, {0, 0.01f, 0}, {1, 0.02f, 1}, kAsphalt, false}};
constexpr std::array kGround{ShapePart{ShapeKind::Box, {0, -0.05f, 0}, {1, 0.1f, 1}, kGrass, false}};
// Buildings are sized by the object's scale: a wall block and a roof slab.
constexpr std::array kBuilding{
    ShapePart{ShapeKind::Box, {0, 0.5f, 0}, {1, 1, 1}, kWall, false},
    ShapePart{ShapeKind::Box, {0, 1.02f, 0}, {1.05f, 0.05f, 1.05f}, kRoof, false},
};
constexpr std::array kTree{
    ShapePart{ShapeKind::Cylinder, {0, 1, 0}, {0.3f, 2, 0.3f}, kBark, false},
    ShapePart{ShapeKind::Sphere, {0, 2.8f, 0}, {2.2f, 2.2f, 2.2f}, kLeaves, false},
};
constexpr std::array kPole{ShapePart{ShapeKind::Cylinder, {0, 2, 0}, {0.2f, 4, 0.2f}, kMetal, false}};
// Colliders without a rule of their own: the unit shape scaled by the object.
constexpr std::array kUnitBox{ShapePart{ShapeKind::Box, {0, 0, 0}, {1, 1, 1}, kProp, false}};
constexpr std::array kUnitSphere{ShapePart{ShapeKind::Sphere, {0, 0, 0}, {1, 1, 1}, kProp, false}};
constexpr std::array kUnitCapsule{
    ShapePart{ShapeKind::Cylinder, {0, 0, 0}, {1, 1, 1}, kProp, false},
    ShapePart{ShapeKind::Sphere, {0, 0.5f, 0}, {1, 1, 1}, kProp, false},
    ShapePart{ShapeKind::Sphere, {0, -0.5f, 0}, {1, 1, 1}, kProp, false},
};

// Tags first (the game tags what matters), then name fragments, then bare colliders.
constexpr std::array kRules{
    ShapeRule{MatchOn::Tag, "Character", kCharacter},
    ShapeRule{MatchOn::Tag, "Player", kCar},
    ShapeRule{MatchOn::Tag, "Car", kCar},
    ShapeRule{MatchOn::NameContains, "Ground", kGround},
    ShapeRule{MatchOn::NameContains, "Terrain", kGround},
    ShapeRule{MatchOn::NameContains, "Road", kRoad},
    ShapeRule{MatchOn::NameContains, "Street", kRoad},
    ShapeRule{MatchOn::NameContains, "Parking", kRoad},
    ShapeRule{MatchOn::NameContains, "Building", kBuilding},
    ShapeRule{MatchOn::NameContains, "House", kBuilding},
    ShapeRule{MatchOn::NameContains, "Shop", kBuilding},
    ShapeRule{MatchOn::NameContains, "Garage", kBuilding},
    ShapeRule{MatchOn::NameContains, "Tree", kTree},
    ShapeRule{MatchOn::NameContains, "Lamp", kPole},
    ShapeRule{MatchOn::NameContains, "Pole", kPole},
    ShapeRule{MatchOn::NameContains, "Car", kCar},
    ShapeRule{MatchOn::ComponentType, "BoxCollider", kUnitBox},
    ShapeRule{MatchOn::ComponentType, "SphereCollider", kUnitSphere},
    ShapeRule{MatchOn::ComponentType, "CapsuleCollider", kUnitCapsule},
};

bool matches(const ShapeRule& rule, const GameObject& object) {
  switch (rule.on) {
    case MatchOn::Tag: return object.tag == rule.key;
    case MatchOn::NameContains: return object.name.find(rule.key) != std::string::npos;
    case MatchOn::ComponentType: return object.get_component(rule.key) != nullptr;
  }
  return false;
}

bool is_interface(const GameObject& object) { return object.get_component<RectTransform>() != nullptr; }

void add_parts(const GameObject& object, const ShapeRule& rule, std::vector<DrawShape>& out) {
  const Mat4 base = object.world_matrix();
  const Vec4 paint = paint_color(object);
  for (const ShapePart& part : rule.parts) {
    Mat4 model = glm::translate(base, part.offset);
    model = glm::scale(model, part.size);
    out.push_back(DrawShape{part.kind, model, part.painted ? paint : part.color});
  }
}

}  // namespace

std::span<const ShapeRule> shape_rules() { return kRules; }

const ShapeRule* find_shape_rule(const GameObject& object) {
  for (const ShapeRule& rule : kRules) {
    if (matches(rule, object)) return &rule;
  }
  return nullptr;
}

Vec4 paint_color(const GameObject& object) {
  constexpr std::array<Vec4, 6> kPaints{Vec4{0.75f, 0.12f, 0.1f, 1}, Vec4{0.1f, 0.3f, 0.7f, 1},
                                        Vec4{0.9f, 0.9f, 0.88f, 1}, Vec4{0.15f, 0.15f, 0.15f, 1},
                                        Vec4{0.85f, 0.65f, 0.1f, 1}, Vec4{0.2f, 0.55f, 0.3f, 1}};
  return kPaints[object.id().index % kPaints.size()];
}

namespace {

void collect(const World& world, const GameObject& object, std::vector<DrawShape>& out) {
  if (!object.active_in_hierarchy() || is_interface(object)) return;
  const ShapeRule* rule = find_shape_rule(object);
  if (rule != nullptr) add_parts(object, *rule, out);
  // A car or a character already stands for its children (wheels, seats, hands).
  if (rule != nullptr && rule->on != MatchOn::ComponentType) return;
  for (ObjectId kid : object.children()) {
    if (const GameObject* child = world.find(kid)) collect(world, *child, out);
  }
}

}  // namespace

std::vector<DrawShape> scene_shapes(const World& world) {
  std::vector<DrawShape> out;
  for (ObjectId root : world.roots()) {
    if (const GameObject* top = world.find(root)) collect(world, *top, out);
  }
  return out;
}

}  // namespace dealership
