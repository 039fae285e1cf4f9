#include "app/window/scene_shapes.h"

#include <array>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <charconv>

#include "app/window/posed_shapes.h"
#include "app/window/ramp_pose.h"
#include "app/window/office_door_shape.h"
#include "app/window/sign_letters.h"
#include "platform/packages/particles/particle_burst.h"
#include "platform/physics/collider.h"
#include "platform/render/material.h"
#include "platform/scene/world.h"
#include "platform/ui/widgets.h"

namespace dealership {
namespace {

constexpr Vec4 kAsphalt{0.22f, 0.22f, 0.24f, 1};
constexpr Vec4 kOfficeWall{0.78f, 0.82f, 0.86f, 1};
constexpr Vec4 kBrick{0.62f, 0.32f, 0.24f, 1};
constexpr Vec4 kSteel{0.45f, 0.47f, 0.5f, 1};
constexpr Vec4 kGrass{0.3f, 0.55f, 0.25f, 1};
constexpr Vec4 kProp{0.75f, 0.7f, 0.65f, 1};
constexpr Vec4 kNoTint{1, 1, 1, 1};
constexpr Vec4 kTruckPaint{0.95f, 0.55f, 0.1f, 1};

constexpr ShapePart made_of(Surface surface, ShapePart part) {
  part.surface = surface;
  return part;
}
// A model of models() at the object's origin, in `color` (it tints Paint, Plain and
// Cloth parts).
constexpr ShapePart model_part(std::string_view model, Vec4 color = kNoTint, PartColor from = PartColor::Fixed) {
  ShapePart part{ShapeKind::Box, {}, {1, 1, 1}, color, from};
  part.model = model;
  return part;
}

// A floating sign over a place to go: a yellow ball on a short stem.
constexpr Vec4 kSignYellow{1.0f, 0.85f, 0.15f, 1};
constexpr std::array kPlaceSign{
    made_of(Surface::Sign, ShapePart{ShapeKind::Sphere, {0, 0.8f, 0}, {1.1f, 1.1f, 1.1f}, kSignYellow}),
    made_of(Surface::Sign, ShapePart{ShapeKind::Box, {0, 0, 0}, {0.35f, 0.5f, 0.35f}, kSignYellow}),
};
// The tow truck facing +Z, its parts on their own objects so the ramp and the wheels
// move with them: the chassis carries the frame and the cab, the platform ("hydrolick",
// hinged at the rear of the bed) the bed, each wheel a tyre on its axle.
constexpr std::array kTruckChassis{model_part("tow_truck_cab", kTruckPaint)};
constexpr std::array kTruckPlatform{model_part("tow_truck_bed", kTruckPaint)};
constexpr std::array kTruckWheel{model_part("tow_truck_wheel")};
// A parking slot around the parked car: lines painted on the lot, and inside them a
// thin outline in the slot's state (red or green).
constexpr std::array kSlotMarker{model_part("slot_outline", {}, PartColor::Published), model_part("slot_lines")};
// Flat pieces stand on the origin and are sized by the object's scale.
constexpr std::array kRoad{made_of(Surface::Asphalt, ShapePart{ShapeKind::Box, {0, 0.5f, 0}, {1, 1, 1}, kAsphalt})};
// A dash of a road's centre line, painted like the slots' lines.
constexpr std::array kRoadMarking{made_of(Surface::LotPaint, ShapePart{ShapeKind::Box, {0, 0.5f, 0}, {1, 1, 1}, kNoTint})};
constexpr std::array kGround{made_of(Surface::Grass, ShapePart{ShapeKind::Box, {0, -0.05f, 0}, {1, 0.1f, 1}, kGrass})};
// Drivable ground given by its collider alone.
constexpr std::array kGroundBox{made_of(Surface::Grass, ShapePart{ShapeKind::Box, {0, 0, 0}, {1, 1, 1}, kGrass})};
// Buildings are 1 m models sized by the object's scale: a facade block under a roof.
constexpr std::array kBuilding{model_part("building", {}, PartColor::Tint)};
constexpr std::array kOffice{model_part("building", kOfficeWall)};
constexpr std::array kAuctionHall{model_part("auction_hall")};
constexpr std::array kWall{made_of(Surface::Facade, ShapePart{ShapeKind::Box, {0, 0.5f, 0}, {1, 1, 1}, kBrick})};
// The town's fence, a panel sized by the object's scale (length, height, thickness):
// one model, one instance a panel.
constexpr std::array kFence{model_part("fence")};
constexpr std::array kRoofSlab{made_of(Surface::Roof, ShapePart{ShapeKind::Box, {0, 0.5f, 0}, {1, 1, 1}, kSteel})};
constexpr std::array kTree{model_part("tree")};
constexpr std::array kStreetLamp{model_part("street_lamp")};
// Dressing sized by its full extents: 1 m models scaled by the object.
constexpr Vec4 kAwningCloth{0.62f, 0.12f, 0.1f, 1};
constexpr std::array kBench{model_part("bench")};
constexpr std::array kLitterBin{model_part("litter_bin")};
constexpr std::array kHedge{model_part("hedge")};
constexpr std::array kSign{model_part("sign")};
constexpr std::array kSignPost{model_part("sign_post")};
constexpr std::array kAwning{model_part("awning", kAwningCloth)};
constexpr std::array kStorefront{model_part("storefront")};
constexpr std::array kRollerDoor{model_part("roller_door")};
// The auction's stage: a wooden floor before the hall's gates, sized by its object.
constexpr Vec4 kStageWood{0.62f, 0.4f, 0.22f, 1};
constexpr std::array kAuctionStage{made_of(Surface::Wood, ShapePart{ShapeKind::Box, {0, 0.5f, 0}, {1, 1, 1}, kStageWood})};
// The repair bay's two-post lift: the posts stand on the floor; the arms and runways
// ride up and down with the lift (its own object); the bay's yellow floor frame while
// no repair runs; the mechanic's tool in his hand.
constexpr Vec4 kLiftBlue{0.16f, 0.34f, 0.62f, 1}, kHazardYellow{0.95f, 0.78f, 0.1f, 1};
constexpr std::array kLiftPosts{
    made_of(Surface::Metal, ShapePart{ShapeKind::Box, {-1.55f, 1.7f, 0}, {0.28f, 3.4f, 0.36f}, kLiftBlue}),
    made_of(Surface::Metal, ShapePart{ShapeKind::Box, {1.55f, 1.7f, 0}, {0.28f, 3.4f, 0.36f}, kLiftBlue}),
    made_of(Surface::Metal, ShapePart{ShapeKind::Box, {-1.55f, 0.05f, 0}, {0.6f, 0.1f, 0.7f}, kHazardYellow}),
    made_of(Surface::Metal, ShapePart{ShapeKind::Box, {1.55f, 0.05f, 0}, {0.6f, 0.1f, 0.7f}, kHazardYellow}),
    made_of(Surface::Metal, ShapePart{ShapeKind::Box, {0, 3.45f, 0}, {3.4f, 0.16f, 0.3f}, kLiftBlue}),
};
constexpr std::array kLiftPlatform{
    made_of(Surface::Metal, ShapePart{ShapeKind::Box, {-0.8f, 0.1f, 0}, {0.5f, 0.2f, 4.4f}, kSteel}),
    made_of(Surface::Metal, ShapePart{ShapeKind::Box, {0.8f, 0.1f, 0}, {0.5f, 0.2f, 4.4f}, kSteel}),
    made_of(Surface::Metal, ShapePart{ShapeKind::Box, {-1.2f, 0.12f, 0.9f}, {0.75f, 0.12f, 0.16f}, kLiftBlue}),
    made_of(Surface::Metal, ShapePart{ShapeKind::Box, {1.2f, 0.12f, 0.9f}, {0.75f, 0.12f, 0.16f}, kLiftBlue}),
    made_of(Surface::Metal, ShapePart{ShapeKind::Box, {-1.2f, 0.12f, -0.9f}, {0.75f, 0.12f, 0.16f}, kLiftBlue}),
    made_of(Surface::Metal, ShapePart{ShapeKind::Box, {1.2f, 0.12f, -0.9f}, {0.75f, 0.12f, 0.16f}, kLiftBlue}),
};
constexpr std::array kRepairBayFrame{
    made_of(Surface::LotPaint, ShapePart{ShapeKind::Box, {-1.45f, 0.01f, 0}, {0.14f, 0.02f, 5.4f}, kHazardYellow}),
    made_of(Surface::LotPaint, ShapePart{ShapeKind::Box, {1.45f, 0.01f, 0}, {0.14f, 0.02f, 5.4f}, kHazardYellow}),
    made_of(Surface::LotPaint, ShapePart{ShapeKind::Box, {0, 0.01f, 2.63f}, {3.04f, 0.02f, 0.14f}, kHazardYellow}),
};
constexpr std::array kScrewdriver{
    made_of(Surface::Plain, ShapePart{ShapeKind::Box, {0, 0, 0}, {0.05f, 0.05f, 0.12f}, {0.85f, 0.15f, 0.1f, 1}}),
    made_of(Surface::Chrome, ShapePart{ShapeKind::Box, {0, 0, 0.13f}, {0.015f, 0.015f, 0.14f}, kSteel}),
};
// Colliders without a rule of their own: the unit shape scaled by the object.
constexpr std::array kUnitBox{ShapePart{ShapeKind::Box, {0, 0, 0}, {1, 1, 1}, kProp}};
constexpr std::array kUnitSphere{ShapePart{ShapeKind::Sphere, {0, 0, 0}, {1, 1, 1}, kProp}};
constexpr std::array kUnitCapsule{
    ShapePart{ShapeKind::Cylinder, {0, 0, 0}, {1, 1, 1}, kProp},
    ShapePart{ShapeKind::Sphere, {0, 0.5f, 0}, {1, 1, 1}, kProp},
    ShapePart{ShapeKind::Sphere, {0, -0.5f, 0}, {1, 1, 1}, kProp},
};
constexpr FitBox kUnit{};

ShapeRule posed(MatchOn on, std::string_view key, void (*pose)(const GameObject&, const Mat4&, ShapeContext&),
                bool map_marker = false) {
  return ShapeRule{.on = on, .key = key, .map_marker = map_marker, .pose = pose};
}

// Tags first (the game tags what matters), then name words, then bare colliders.
// Name words are those of the town's world pieces and its dressing; game objects such
// as triggers and points ("RepairShopTrigger", "GarageBay0") match none and stay
// invisible.
const std::array kRules{
    posed(MatchOn::Tag, "Character", pose_player),
    posed(MatchOn::Tag, "Customer", pose_customer, true),
    posed(MatchOn::ComponentType, "BuyerMove", pose_seller, true),   // a car's seller
    // The auction's seated crowd and its computer bidders.
    posed(MatchOn::NameContains, "AuctionPerson", pose_customer),
    posed(MatchOn::Tag, "AuctionBidder", pose_seller),
    ShapeRule{MatchOn::NameContains, "AuctionStage", kAuctionStage},
    // The mechanic and the lift carry what is theirs (his tool, the car on the lift).
    ShapeRule{.on = MatchOn::ComponentType, .key = "repairPerson", .covers_children = false, .pose = pose_mechanic},
    ShapeRule{MatchOn::NameContains, "CarLiftPosts", kLiftPosts},
    ShapeRule{MatchOn::NameContains, "CarLift", kLiftPlatform, {}, false},
    ShapeRule{MatchOn::NameContains, "carRePairSpec", kRepairBayFrame},
    ShapeRule{MatchOn::NameContains, "screDriver", kScrewdriver},
    ShapeRule{MatchOn::NameContains, "auctionParticlePoint", kPlaceSign, {}, true, true},
    ShapeRule{MatchOn::ComponentType, "SlotMarker", kSlotMarker, {}, true, true},
    ShapeRule{MatchOn::NameContains, "Chassis", kTruckChassis, {}, false},
    ShapeRule{MatchOn::NameContains, "hydrolick", kTruckPlatform, {}, false, false, ramp_turn},
    ShapeRule{MatchOn::NameContains, "TruckWheel", kTruckWheel},
    ShapeRule{MatchOn::NameContains, "repairQuestionMark", kPlaceSign, {}, true, true},
    posed(MatchOn::Tag, "Player", pose_car),
    posed(MatchOn::Tag, "Cars", pose_car),
    posed(MatchOn::Tag, "Car", pose_car),
    ShapeRule{MatchOn::Tag, "Road", kGroundBox, kUnit},
    ShapeRule{MatchOn::NameContains, "Ground", kGround},
    ShapeRule{MatchOn::NameContains, "Terrain", kGround},
    posed(MatchOn::NameContains, "Sidewalk", pose_sidewalk),
    ShapeRule{MatchOn::NameContains, "RoadMarking", kRoadMarking},
    ShapeRule{MatchOn::NameContains, "Road_", kRoad},
    ShapeRule{MatchOn::NameContains, "Parking", kRoad},
    ShapeRule{MatchOn::NameContains, "OfficeBuilding", kOffice},
    ShapeRule{MatchOn::NameContains, "Building", kBuilding},
    ShapeRule{MatchOn::NameContains, "House", kBuilding},
    ShapeRule{MatchOn::NameContains, "Fence", kFence},
    ShapeRule{MatchOn::NameContains, "Wall", kWall},
    ShapeRule{MatchOn::NameContains, "Roof", kRoofSlab},
    ShapeRule{MatchOn::NameContains, "Tree", kTree},
    ShapeRule{MatchOn::NameContains, "Lamp", kStreetLamp},
    ShapeRule{MatchOn::NameContains, "Pole", kStreetLamp},
    ShapeRule{MatchOn::NameContains, "AuctionHall", kAuctionHall},
    ShapeRule{MatchOn::NameContains, "Bench", kBench},
    ShapeRule{MatchOn::NameContains, "LitterBin", kLitterBin},
    ShapeRule{MatchOn::NameContains, "Hedge", kHedge},
    ShapeRule{MatchOn::NameContains, "Awning", kAwning},
    ShapeRule{MatchOn::NameContains, "Storefront", kStorefront},
    ShapeRule{MatchOn::NameContains, "RollerDoor", kRollerDoor},
    posed(MatchOn::NameContains, "DoorwayBlocker", pose_nothing),
    posed(MatchOn::NameContains, "OfficeDoor", pose_office_door),
    // Before "Sign": the offices', the workshop's and the auction hall's lettered signs,
    // then a panel on posts.
    posed(MatchOn::NameContains, "OfficeSign", pose_titled_sign),
    posed(MatchOn::NameContains, "WorkshopSign", pose_titled_sign),
    posed(MatchOn::NameContains, "AuctionSign", pose_titled_sign),
    ShapeRule{MatchOn::NameContains, "SignPost", kSignPost},
    ShapeRule{MatchOn::NameContains, "Sign", kSign},           // wall panels
    // Bare colliders: their children (anything) are looked up too.
    ShapeRule{MatchOn::ComponentType, "BoxCollider", kUnitBox, kUnit, false},
    ShapeRule{MatchOn::ComponentType, "SphereCollider", kUnitSphere, {}, false},
    ShapeRule{MatchOn::ComponentType, "CapsuleCollider", kUnitCapsule, {}, false},
};

bool matches(const ShapeRule& rule, const GameObject& object) {
  switch (rule.on) {
    case MatchOn::Tag: return object.tag == rule.key;
    case MatchOn::NameContains: return object.name.find(rule.key) != std::string::npos;
    case MatchOn::ComponentType: {
      // Trigger volumes (slots, buy points, spawn areas) are game logic, not things.
      const Component* c = object.get_component(rule.key);
      const auto* collider = dynamic_cast<const Collider*>(c);
      return c != nullptr && (collider == nullptr || !collider->is_trigger);
    }
  }
  return false;
}

bool is_interface(const GameObject& object) { return object.get_component<RectTransform>() != nullptr; }

// The first solid, enabled box collider on the object itself.
const BoxCollider* solid_box(const GameObject& object) {
  for (const BoxCollider* box : object.get_components<BoxCollider>()) {
    if (!box->is_trigger && box->enabled()) return box;
  }
  return nullptr;
}

// Maps the rule's fit box onto the collider: parts space -> the object's local space.
Mat4 fit_to_collider(const FitBox& fit, const BoxCollider& box) {
  Mat4 m = glm::translate(Mat4(1.0f), box.center);
  m = glm::scale(m, box.size / fit.size);
  return glm::translate(m, -fit.center);
}

// The colour the rule's component publishes as "color"; grey when it publishes none.
Vec4 published(const GameObject& object, const ShapeRule& rule) {
  const Component* c = rule.on == MatchOn::ComponentType ? object.get_component(rule.key) : nullptr;
  const FieldAccess* field = c ? c->type().find_field("color") : nullptr;
  return field && field->get ? published_color(field->get(*c)) : published_color({});
}

Vec4 part_color(const ShapePart& part, const GameObject& object, const ShapeRule& rule) {
  switch (part.from) {
    case PartColor::Fixed: return part.color;
    case PartColor::Paint: return paint_color(object);
    case PartColor::Tint: return wall_tint(object);
    case PartColor::Published: return published(object, rule);
  }
  return part.color;
}

void add_parts(const GameObject& object, const ShapeRule& rule, ShapeContext& context) {
  SceneDrawing& out = context.out;
  const std::size_t first = out.shapes.size();
  const Mat4 world = object.world_matrix();
  Mat4 base = world;
  if (rule.fit) {
    if (const BoxCollider* box = solid_box(object)) base = base * fit_to_collider(*rule.fit, *box);
  }
  if (rule.turn) base = base * rule.turn(object);
  for (const ShapePart& part : rule.parts) {
    Mat4 model = glm::translate(base, part.offset);
    if (part.turn != Vec3{}) model = model * glm::mat4_cast(glm::quat(glm::radians(part.turn)));
    model = glm::scale(model, part.size);
    const ModelId id = part.model.empty() ? kNoModel : find_model(part.model);
    out.shapes.push_back(DrawShape{part.kind, model, part_color(part, object, rule), id, part.surface});
  }
  if (rule.pose) rule.pose(object, world, context);
  if (rule.map_marker && out.shapes.size() > first) {   // in its first shape's colour (a shirt)
    out.markers.push_back(MapMarker{object.position(), out.shapes[first].color});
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
  if (const Material* material = object.get_component<Material>()) return material->color;
  constexpr std::array<Vec4, 6> kPaints{Vec4{0.75f, 0.12f, 0.1f, 1}, Vec4{0.1f, 0.3f, 0.7f, 1},
                                        Vec4{0.9f, 0.9f, 0.88f, 1}, Vec4{0.15f, 0.15f, 0.15f, 1},
                                        Vec4{0.85f, 0.65f, 0.1f, 1}, Vec4{0.2f, 0.55f, 0.3f, 1}};
  return kPaints[object.id().index % kPaints.size()];
}

Vec4 wall_tint(const GameObject& object) {
  constexpr std::array<Vec4, 5> kWalls{Vec4{0.85f, 0.78f, 0.62f, 1}, Vec4{0.78f, 0.62f, 0.5f, 1},
                                       Vec4{0.9f, 0.88f, 0.82f, 1}, Vec4{0.66f, 0.72f, 0.62f, 1},
                                       Vec4{0.8f, 0.7f, 0.72f, 1}};
  return kWalls[object.id().index % kWalls.size()];
}

namespace {

// The object's lookup, made again only when what it depends on changed.
const ShapeLookup& look_up(const GameObject& object, std::vector<ShapeLookup>& lookups) {
  const ObjectId id = object.id();
  if (id.index >= lookups.size()) lookups.resize(id.index + 1);
  ShapeLookup& kept = lookups[id.index];
  if (kept.generation == id.generation && kept.components == object.components().size() && kept.name == object.name &&
      kept.tag == object.tag) {
    return kept;
  }
  kept.generation = id.generation;
  kept.components = object.components().size();
  kept.name = object.name;
  kept.tag = object.tag;
  kept.interface = is_interface(object);
  kept.rule = kept.interface ? nullptr : find_shape_rule(object);
  return kept;
}

void collect(const GameObject& object, ShapeContext& context) {
  if (!object.active_in_hierarchy()) return;
  const ShapeLookup& lookup = look_up(object, context.out.lookups);
  if (lookup.interface) return;
  const ShapeRule* rule = lookup.rule;
  if (rule != nullptr) add_parts(object, *rule, context);
  // A car or a character already stands for its children (wheels, seats, hands).
  if (rule != nullptr && rule->covers_children) return;
  for (ObjectId kid : object.children()) {
    if (const GameObject* child = context.world.find(kid)) collect(*child, context);
  }
}

}  // namespace

SceneDrawing scene_drawing(const World& world, const FigureMotion* motion, std::optional<Vec3> eye) {
  SceneDrawing out;
  fill_scene_drawing(world, motion, eye, out);
  return out;
}

void fill_scene_drawing(const World& world, const FigureMotion* motion, std::optional<Vec3> eye, SceneDrawing& out) {
  out.shapes.clear();
  out.markers.clear();
  out.figures.clear();
  ShapeContext context{world, motion, out, eye};
  for (ObjectId root : world.roots()) {
    if (const GameObject* top = world.find(root)) collect(*top, context);
  }
  // Each live particle a small cube in its colour, shrinking as it fades.
  for (const ParticleBurst* burst : world.find_components<ParticleBurst>()) {
    if (!burst->object().active_in_hierarchy()) continue;
    for (const Particle& p : burst->particles()) {
      const Mat4 model = glm::scale(glm::translate(Mat4(1.0f), p.position), Vec3(burst->size * p.color.a));
      out.shapes.push_back({ShapeKind::Box, model, Vec4(Vec3(p.color), 1.0f)});
    }
  }
}

std::vector<DrawShape> scene_shapes(const World& world) { return scene_drawing(world).shapes; }

std::vector<DrawShape> object_shapes(const World& world, const GameObject& object) {
  SceneDrawing out;
  ShapeContext context{world, nullptr, out};
  collect(object, context);
  return std::move(out.shapes);
}

Vec4 published_color(std::string_view text) {
  constexpr Vec4 kUnknown{0.5f, 0.5f, 0.5f, 1};
  if (text == "red") return {1, 0, 0, 1};
  if (text == "green") return {0, 1, 0, 1};
  // Read in place, each frame for every slot: no stream, no copy of the text.
  Vec4 c{};
  const char* at = text.data();
  const char* const end = at + text.size();
  for (int i = 0; i < 4; ++i) {
    while (at != end && *at == ' ') ++at;
    const auto [next, error] = std::from_chars(at, end, c[i]);
    if (error != std::errc{}) return kUnknown;
    at = next;
  }
  return glm::clamp(c, Vec4(0), Vec4(1));
}

}  // namespace dealership
