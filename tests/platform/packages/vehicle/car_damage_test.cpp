/*
 * Checks how impacts become dents on the four sides of a car, and how those dents are stored under
 * the car's name and read back. Hits arrive either by direct call or from a physics collision, and
 * both leave a record without a separate save. Repair is a request that waits for the next tick,
 * whereas loading and deleting act at once.
 */
#include <gtest/gtest.h>

#include "platform/packages/vehicle/car_damage.h"
#include "platform/packages/vehicle/car_fixture.h"
#include "platform/physics/physics_fixture.h"
#include "platform/services/log.h"
#include "platform/store/save_store.h"

namespace dealership {
namespace {

TEST(CarDamage, HitsDentTheAreaTheyLandOnAndSaveTheRecord) {
  World world;
  GameObject& car = world.create("350z");
  // With the nose on +X the car's right side faces -Z, so the world points below give the right
  // areas only after conversion to the car's own space.
  car.set_rotation(glm::angleAxis(glm::radians(90.0f), kVecUp));   // nose along +X
  CarDamage& damage = car.add_component<CarDamage>();
  const struct {
    Vec3 world_point;
    const char* area;
  } hits[] = {{{2.0f, 0.5f, 0.0f}, "front"}, {{-2.0f, 0.5f, 0.1f}, "back"},
              {{0.3f, 0.5f, -0.9f}, "right"}, {{0.3f, 0.5f, 0.9f}, "left"}};
  for (const auto& h : hits) EXPECT_EQ(damage.area_of(car.inverse_transform_point(h.world_point)), h.area);

  damage.apply_hit({2.0f, 0.5f, 0.0f}, 2.9f);
  EXPECT_FALSE(damage.is_deformed()) << "below the minimum impact speed";
  damage.apply_hit({2.0f, 0.5f, 0.0f}, 13.0f);
  EXPECT_NEAR(damage.dent("front"), 0.1f, 1e-5f);
  damage.apply_hit({2.0f, 0.5f, 0.0f}, 100.0f);
  EXPECT_FLOAT_EQ(damage.dent("front"), damage.max_dent) << "dents stop at the limit";
  EXPECT_EQ(damage.dent("back"), 0.0f);

  // A second object with the same name reads the record the first one wrote, since the key is
  // built from the name alone.
  CarDamage& reloaded = world.create("350z").add_component<CarDamage>();
  reloaded.load();
  EXPECT_FLOAT_EQ(reloaded.dent("front"), damage.max_dent) << "same car name, same record";

  world.tick();   // nothing asked: the record rests
  damage.request_repair();
  world.tick();
  EXPECT_FALSE(damage.is_deformed());
  EXPECT_FALSE(damage.repair) << "the request is taken";
  damage.delete_saved();
  EXPECT_FALSE(world.store().has_key("CarDeformation_350z"));
  // This object still holds the dents from its earlier load, so it has to load again to see that
  // the record is gone.
  reloaded.load();
  EXPECT_FALSE(reloaded.is_deformed());
}

TEST(CarDamage, BadSavedRecordsLoadUndamaged) {
  World world;
  CarDamage& damage = world.create("Pagani").add_component<CarDamage>();
  // The records are, in turn, unparsable text, an array instead of an object, a string where a
  // number belongs, and numbers outside the range. The last must not give a left dent below 0 or a
  // right one above the limit.
  for (const char* bad : {"not json", "[1,2]", R"({"front":"deep","back":0.1})", R"({"left":-3,"right":9})"}) {
    world.store().set_string("CarDeformation_Pagani", bad);
    damage.load();
    EXPECT_LE(damage.dent("front"), 0.0f) << bad;
    EXPECT_GE(damage.dent("left"), 0.0f) << bad;
    EXPECT_LE(damage.dent("right"), damage.max_dent) << bad;
  }
  // Only the third record has text under "front", so this message comes from that pass of the
  // loop.
  EXPECT_TRUE(world.log().contains("CarDeformation_Pagani.front: needs a number"));
}

TEST(CarDamage, ACollisionDentsThePanelItStrikes) {
  World world;
  testing::make_ground(world);
  GameObject& car = testing::make_car(world, {0.0f, 0.5f, 0.0f});
  CarDamage& damage = car.add_component<CarDamage>();
  testing::run_seconds(world, 1.0);
  GameObject& ball = testing::make_ball(world, {0.0f, 0.6f, 6.0f}, 300.0f, 0.4f);
  // At 15 m/s the ball covers its 6 m in about 0.4 s, well within the second that follows, and it
  // meets the nose, which faces +Z.
  ball.get_component<RigidBody>()->set_velocity({0.0f, 0.0f, -15.0f});
  testing::run_seconds(world, 1.0);
  EXPECT_GT(damage.dent("front"), 0.05f);
  EXPECT_EQ(damage.dent("back"), 0.0f);
  EXPECT_TRUE(world.store().has_key("CarDeformation_Car"));
}

}  // namespace
}  // namespace dealership
