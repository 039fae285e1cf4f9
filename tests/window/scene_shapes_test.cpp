#include <gtest/gtest.h>

#include "app/window/scene_shapes.h"
#include "platform/physics/collider.h"
#include "platform/scene/world.h"
#include "platform/ui/widgets.h"

namespace dealership {
namespace {

Vec3 centre_of(const DrawShape& s) { return Vec3(s.model[3]); }

struct Case {
  const char* name;
  const char* tag;
  std::size_t parts;
};

TEST(SceneShapes, RulesPickTheShapeByTagThenNameAndSkipTheRest) {
  const Case cases[] = {
      {"Player", "Character", 3},   // the tag wins over the name
      {"Sedan", "Car", 6},          // body, cabin, four wheels
      {"Road_1", "Untagged", 1},
      {"CornerHouse", "Untagged", 3},   // walls, windows, roof
      {"RepairShopTrigger", "Untagged", 0},  // game points and triggers stay unseen
      {"GarageBay0", "Untagged", 0},
      {"Tree_3", "Untagged", 2},
      {"GameManager", "Untagged", 0},
  };
  for (const Case& c : cases) {
    World world;
    GameObject& o = world.create(c.name);
    o.tag = c.tag;
    EXPECT_EQ(scene_shapes(world).size(), c.parts) << c.name;
  }
}

TEST(SceneShapes, PartsFollowTheObjectsPoseAndScale) {
  World world;
  GameObject& house = world.create("House");
  house.local_position = {10, 0, -5};
  house.local_scale = {8, 4, 6};
  house.set_euler_angles({0, 90, 0});
  const std::vector<DrawShape> shapes = scene_shapes(world);
  ASSERT_EQ(shapes.size(), 3u);
  // The wall block stands on the ground: its centre is half its height up.
  EXPECT_NEAR(centre_of(shapes[0]).y, 2.0f, 1e-4f);
  EXPECT_NEAR(centre_of(shapes[0]).x, 10.0f, 1e-4f);
  // Turned 90 degrees: the local X extent (8 m) now lies along world Z.
  EXPECT_NEAR(glm::length(Vec3(shapes[0].model[0])), 8.0f, 1e-4f);
  EXPECT_NEAR(std::abs(shapes[0].model[0].z), 8.0f, 1e-3f);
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
  EXPECT_EQ(scene_shapes(world).size(), 6u + 2u);   // the car and the lamp (pole, light)
}

TEST(SceneShapes, PaintedPartsTakeTheObjectsPaint) {
  World world;
  GameObject& a = world.create("CarA");
  a.tag = "Cars";
  world.create("CarB").tag = "Cars";
  const std::vector<DrawShape> shapes = scene_shapes(world);
  ASSERT_EQ(shapes.size(), 12u);
  EXPECT_EQ(shapes[0].color, paint_color(a));
  EXPECT_NE(shapes[0].color, shapes[6].color);   // two cars side by side differ
  EXPECT_EQ(shapes[2].color, shapes[8].color);   // tyres do not
}

// Bare boxes and cars are drawn at their solid collider's size, not the object's.
TEST(SceneShapes, CollidersSetTheDrawnSize) {
  World world;
  GameObject& crate = world.create("Crate");
  crate.local_position = {5, 0, 0};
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
  ASSERT_EQ(shapes.size(), 1u + 6u);
  EXPECT_NEAR(glm::length(Vec3(shapes[0].model[1])), 3.0f, 1e-4f);
  EXPECT_NEAR(centre_of(shapes[0]).y, 1.5f, 1e-4f);
  EXPECT_NEAR(centre_of(shapes[0]).x, 5.0f, 1e-4f);
  // The car's body spans the collider's 5 m length; the cabin's roof is its top.
  EXPECT_NEAR(glm::length(Vec3(shapes[1].model[2])), 5.0f, 1e-3f);
  const float roof = centre_of(shapes[2]).y + 0.5f * glm::length(Vec3(shapes[2].model[1]));
  EXPECT_NEAR(roof, 0.75f, 1e-3f);
}

}  // namespace
}  // namespace dealership
