#include <gtest/gtest.h>

#include "app/window/posed_shapes.h"
#include "app/window/scene_shapes.h"
#include "mesh_bounds.h"
#include "garage/slot_marker.h"
#include "platform/packages/particles/particle_burst.h"
#include "platform/physics/collider.h"
#include "platform/render/material.h"
#include "platform/scene/world.h"
#include "platform/ui/widgets.h"

namespace dealership {
namespace {

Vec3 centre_of(const DrawShape& s) { return Vec3(s.transform[3]); }

struct Case {
  const char* name;
  const char* tag;
  std::size_t parts;
  const char* model;   // the first part's model; "" for a unit primitive
};

TEST(SceneShapes, RulesPickTheShapeByTagThenNameAndSkipTheRest) {
  const Case cases[] = {
      {"Player", "Character", kFigureParts, "figure_torso"},   // the tag wins over the name
      {"Sedan", "Car", 5, "car_sedan"},          // body, four wheels
      {"Road_1", "Untagged", 1, ""},
      {"RoadMarking_5", "Untagged", 1, ""},
      {"CornerHouse", "Untagged", 1, "building"},
      {"RepairShopTrigger", "Untagged", 0, ""},  // game points and triggers stay unseen
      {"GarageBay0", "Untagged", 0, ""},
      {"Tree_3", "Untagged", 1, "tree"},
      {"Street Lamp 2", "Untagged", 1, "street_lamp"},
      {"Bench_1", "Untagged", 1, "bench"},
      {"Sign_4", "Untagged", 1, "sign"},
      {"OfficeSign_0", "Untagged", 9, "sign"},   // the panel, "USED CARS" a letter a part
      {"WorkshopSign_0", "Untagged", 11, "sign"},
      {"SignPost_2", "Untagged", 1, "sign_post"},
      {"LitterBin_3", "Untagged", 1, "litter_bin"},
      {"Hedge_0", "Untagged", 1, "hedge"},
      {"Awning_1", "Untagged", 1, "awning"},
      {"AuctionHall_0", "Untagged", 1, "auction_hall"},
      {"OfficeBuilding_1", "Untagged", 1, "building"},
      {"Storefront_2", "Untagged", 1, "storefront"},
      {"RollerDoor_0", "Untagged", 1, "roller_door"},
      {"GameManager", "Untagged", 0, ""},
      {"Shopper", "Customer", kFigureParts, "figure_torso"},
      {"TruckWheel2", "Untagged", 1, "tow_truck_wheel"},
      {"Fence_7", "Untagged", 1, "fence"},   // the town's edge: two posts and three rails in one
      {"Sidewalk_0", "Untagged", 3, ""},   // pavement and a kerb each side
  };
  for (const Case& c : cases) {
    World world;
    GameObject& o = world.create(c.name);
    o.tag = c.tag;
    const std::vector<DrawShape> shapes = scene_shapes(world);
    ASSERT_EQ(shapes.size(), c.parts) << c.name;
    if (shapes.empty()) continue;
    EXPECT_EQ(shapes[0].model, *c.model ? find_model(c.model) : kNoModel) << c.name;
    if (*c.model) EXPECT_NE(shapes[0].model, kNoModel) << c.name;
  }
}

TEST(SceneShapes, PartsFollowTheObjectsPoseAndScale) {
  World world;
  GameObject& house = world.create("House");
  house.set_local_position({10, 0, -5});
  house.set_local_scale({8, 4, 6});
  house.set_euler_angles({0, 90, 0});
  const std::vector<DrawShape> shapes = scene_shapes(world);
  ASSERT_EQ(shapes.size(), 1u);
  // The 1 m block stands on the ground: its middle is half the height up.
  const Vec3 middle = Vec3(shapes[0].transform * Vec4(0, 0.5f, 0, 1));
  EXPECT_NEAR(middle.y, 2.0f, 1e-4f);
  EXPECT_NEAR(middle.x, 10.0f, 1e-4f);
  // Turned 90 degrees: the local X extent (8 m) now lies along world Z.
  EXPECT_NEAR(glm::length(Vec3(shapes[0].transform[0])), 8.0f, 1e-4f);
  EXPECT_NEAR(std::abs(shapes[0].transform[0].z), 8.0f, 1e-3f);
}

// Sidewalks of any size and direction keep their kerbs a real width along the long sides.
TEST(SceneShapes, KerbsRunAlongASidewalksLongSidesAtTheirOwnWidth) {
  for (const Vec3 size : {Vec3(220, 0.12f, 3), Vec3(3, 0.12f, 180)}) {
    World world;
    world.create("Sidewalk_1").set_local_scale(size);
    const std::vector<DrawShape> shapes = scene_shapes(world);
    ASSERT_EQ(shapes.size(), 3u);
    const bool along_x = size.x > size.z;
    for (int k = 1; k <= 2; ++k) {
      const DrawShape& kerb = shapes[static_cast<std::size_t>(k)];
      EXPECT_EQ(kerb.surface, Surface::Kerb);
      const float across = glm::length(Vec3(kerb.transform[along_x ? 2 : 0]));
      const float along = glm::length(Vec3(kerb.transform[along_x ? 0 : 2]));
      EXPECT_LT(across, 0.3f) << size.x;
      EXPECT_NEAR(along, std::max(size.x, size.z), 1e-3f);
      EXPECT_GT(kerb.transform[3].y + 0.5f * glm::length(Vec3(kerb.transform[1])), size.y);   // proud of the pavement
    }
  }
}

TEST(SceneShapes, HiddenObjectsInterfaceAndADrawnCarsOwnChildrenAreNotDrawn) {
  World world;
  GameObject& car = world.create("Sedan");
  car.tag = "Cars";
  world.create("Car_Wheel", car.id());       // a car's part: the car stands for it
  GameObject& hidden = world.create("Building");
  hidden.set_active(false);
  GameObject& canvas = world.create("Canvas");
  canvas.add_component<Canvas>();
  make_ui_object(world, "ShopButton", canvas.id(), 0, 0, 10, 10);
  GameObject& holder = world.create("Props");  // no rule: its children still draw
  world.create("Lamp", holder.id());
  GameObject& slot = world.create("Slot0");     // a trigger volume is no thing to see
  slot.add_component<BoxCollider>().is_trigger = true;
  EXPECT_EQ(scene_shapes(world).size(), 5u + 1u);   // the car (body, wheels) and the lamp
  // A drawing kept from frame to frame holds only this frame's shapes.
  SceneDrawing kept;
  fill_scene_drawing(world, nullptr, {}, kept);
  car.set_active(false);
  fill_scene_drawing(world, nullptr, {}, kept);
  EXPECT_EQ(kept.shapes.size(), 1u);
}

// A drawing kept from frame to frame remembers what each object was looked up as; a
// new name, tag or component, or a new object in a freed slot, is looked up again.
TEST(SceneShapes, AKeptDrawingLooksAnObjectUpAgainWhenItChanges) {
  World world;
  GameObject& piece = world.create("Tree_1");
  SceneDrawing kept;
  const auto first_model = [&] {
    fill_scene_drawing(world, nullptr, {}, kept);
    if (kept.shapes.empty()) return std::string("nothing");
    return kept.shapes[0].model == kNoModel ? std::string("a unit primitive") : models()[kept.shapes[0].model].name;
  };
  EXPECT_EQ(first_model(), "tree");
  piece.name = "Bench_1";
  EXPECT_EQ(first_model(), "bench");
  piece.tag = "Cars";
  EXPECT_EQ(first_model(), "car_sedan");
  piece.tag = "Untagged";
  piece.name = "Props";
  EXPECT_EQ(first_model(), "nothing");
  piece.add_component<BoxCollider>();
  EXPECT_EQ(first_model(), "a unit primitive");
  world.destroy(piece.id());
  world.tick();
  world.create("Hedge_2");   // may take the freed slot
  EXPECT_EQ(first_model(), "hedge");
}

TEST(SceneShapes, PaintedPartsTakeTheObjectsPaint) {
  World world;
  GameObject& a = world.create("CarA");
  a.tag = "Cars";
  world.create("CarB").tag = "Cars";
  const std::vector<DrawShape> shapes = scene_shapes(world);
  ASSERT_EQ(shapes.size(), 10u);
  EXPECT_EQ(shapes[0].color, paint_color(a));
  EXPECT_NE(shapes[0].color, shapes[5].color);   // two cars side by side differ
  EXPECT_EQ(shapes[1].color, shapes[6].color);   // wheels do not
  // A car with a material is drawn in its colour, and a repaint shows at once.
  Material& paint = a.add_component<Material>();
  paint.color = {0.2f, 0.4f, 0.6f, 1};
  EXPECT_EQ(scene_shapes(world)[0].color, paint.color);
  paint.color = {0.9f, 0.1f, 0.1f, 1};
  EXPECT_EQ(scene_shapes(world)[0].color, paint.color);
}

// Bare boxes are drawn at their solid collider's size, not the object's; a car keeps
// its body type's real size whatever its collider.
TEST(SceneShapes, CollidersSetTheDrawnSize) {
  World world;
  GameObject& crate = world.create("Crate");
  crate.set_local_position({5, 0, 0});
  BoxCollider& box = crate.add_component<BoxCollider>();
  box.size = {2, 3, 4};
  box.center = {0, 1.5f, 0};
  GameObject& car = world.create("Hatch");
  car.tag = "Cars";
  car.add_component<BoxCollider>().size = {2.0f, 1.5f, 5.0f};   // centred on the origin
  BoxCollider& reach = car.add_component<BoxCollider>();        // a trigger does not count
  reach.is_trigger = true;
  reach.size = {9, 9, 9};
  const std::vector<DrawShape> shapes = scene_shapes(world);
  ASSERT_EQ(shapes.size(), 1u + 5u);
  EXPECT_NEAR(glm::length(Vec3(shapes[0].transform[1])), 3.0f, 1e-4f);
  EXPECT_NEAR(centre_of(shapes[0]).y, 1.5f, 1e-4f);
  EXPECT_NEAR(centre_of(shapes[0]).x, 5.0f, 1e-4f);
  EXPECT_EQ(shapes[1].transform, car.world_matrix());
}

// The tow truck is drawn part by part, so the ramp and a car riding on it show.
TEST(SceneShapes, TowTruckPartsAndTheCarOnItAreAllDrawn) {
  World world;
  GameObject& truck = world.create("TowTruck");
  truck.set_local_position({20, 0, 0});
  GameObject& chassis = world.create("Chassis", truck.id());
  GameObject& platform = world.create("hydrolick", chassis.id());
  platform.set_local_position({0, 0.6f, -3});
  platform.set_euler_angles({-12, 0, 0});   // the ramp lowered
  world.create("TruckWheel0", chassis.id()).set_local_position({1.1f, 0.5f, 2.4f});
  world.create("Sedan", platform.id()).tag = "Cars";
  const std::vector<DrawShape> shapes = scene_shapes(world);
  ASSERT_EQ(shapes.size(), 1u + 1u + 5u + 1u);   // chassis, bed, carried car, wheel
  EXPECT_EQ(shapes[0].model, find_model("tow_truck_cab"));
  // The bed tilts with the platform: its long axis has gained height.
  EXPECT_EQ(shapes[1].model, find_model("tow_truck_bed"));
  EXPECT_GT(std::abs(shapes[1].transform[2].y), 0.15f);
  // Children come in order: the bed, the car on it, then the wheel, whose axle runs
  // across the truck (world X).
  EXPECT_EQ(shapes[7].model, find_model("tow_truck_wheel"));
  EXPECT_NEAR(std::abs(shapes[7].transform[0].x), 1.0f, 1e-4f);
  EXPECT_NEAR(centre_of(shapes[7]).x, 21.1f, 1e-4f);
}

TEST(SceneShapes, SlotMarkersShowTheirStateAndMarkTheMinimap) {
  World world;
  GameObject& slot = world.create("slot1");
  slot.set_local_position({4, 0, 8});
  GameObject& marker = world.create("checkPoint", slot.id());
  marker.add_component<SlotMarker>();
  world.create("Shopper").tag = "Customer";
  world.create("Tree_1");   // drawn, but no marker
  SceneDrawing green = scene_drawing(world);
  ASSERT_EQ(green.markers.size(), 2u);
  EXPECT_EQ(green.markers[0].color, kMarkerGreen);
  EXPECT_EQ(green.markers[0].position, Vec3(4, 0, 8));
  // The slot's outline in its state's colour, inside the lines painted on the lot.
  EXPECT_EQ(green.shapes[0].color, kMarkerGreen);
  EXPECT_EQ(green.shapes[0].model, find_model("slot_outline"));
  EXPECT_EQ(green.shapes[1].model, find_model("slot_lines"));
  // Painted over the lot's 4 cm paving, not hidden inside it.
  for (const char* paint : {"slot_lines", "slot_outline"}) EXPECT_GT(testing::bounds_of(testing::model_named(paint)).lo.y, 0.04f);
  EXPECT_EQ(green.markers[1].color, green.shapes[2].color);   // a figure by its shirt
  EXPECT_EQ(green.shapes[2].color, figure_look(FigureRole::Customer).shirt);
  set_marker(&marker, kMarkerRed);
  EXPECT_EQ(scene_drawing(world).shapes[0].color, kMarkerRed);
  slot.set_active(false);
  EXPECT_EQ(scene_drawing(world).markers.size(), 1u);
}

TEST(SceneShapes, ABurstsLiveParticlesAreSmallCubesWhileItsObjectIsShown) {
  World world;
  GameObject& effect = world.create("SaleCelebration");
  ParticleBurst& burst = effect.add_component<ParticleBurst>();
  world.tick();
  EXPECT_TRUE(scene_shapes(world).empty());
  burst.play();
  const std::vector<DrawShape> shapes = scene_shapes(world);
  ASSERT_EQ(shapes.size(), static_cast<std::size_t>(burst.count));
  EXPECT_EQ(shapes[0].kind, ShapeKind::Box);
  EXPECT_NEAR(shapes[0].transform[0][0], burst.size, 1e-6f);
  effect.set_active(false);
  EXPECT_TRUE(scene_shapes(world).empty());
}

TEST(SceneShapes, PublishedColoursReadByNameOrNumbersAndGreyOtherwise) {
  const std::pair<const char*, Vec4> cases[] = {
      {"red", {1, 0, 0, 1}},
      {"green", {0, 1, 0, 1}},
      {"0.25 0.5 0.75 1", {0.25f, 0.5f, 0.75f, 1}},
      {"2 -1 0.5 1", {1, 0, 0.5f, 1}},     // kept in range
      {"blue", {0.5f, 0.5f, 0.5f, 1}},
      {"0.1 0.2", {0.5f, 0.5f, 0.5f, 1}},
      {"", {0.5f, 0.5f, 0.5f, 1}},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(published_color(text), want) << text;
}

}  // namespace
}  // namespace dealership
