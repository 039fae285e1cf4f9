#include <gtest/gtest.h>

#include "app/window/follow_camera.h"
#include "platform/scene/world.h"

namespace dealership {
namespace {

TEST(FollowCamera, FollowsTheCharacterBeforeTheDrivenCar) {
  World world;
  GameObject& car = world.create("Car");
  car.tag = "Player";
  car.set_local_position({5, 0, 0});
  ASSERT_TRUE(camera_target(world));
  EXPECT_TRUE(camera_target(world)->is_vehicle);
  GameObject& walker = world.create("Walker");
  walker.tag = "Character";
  walker.set_local_position({-3, 0, 2});
  EXPECT_FALSE(camera_target(world)->is_vehicle);
  EXPECT_EQ(camera_target(world)->position, Vec3(-3, 0, 2));
  walker.set_active(false);  // got into the car
  EXPECT_TRUE(camera_target(world)->is_vehicle);
  walker.set_active(true);
  GameObject& seated = world.create("Town car");
  seated.tag = "Cars";
  seated.set_local_position({9, 0, 1});
  world.create("Seat", seated.id());
  walker.set_parent(seated.child(0)->id());   // at the wheel of a town car
  EXPECT_TRUE(camera_target(world)->is_vehicle);
  EXPECT_EQ(camera_target(world)->position, Vec3(9, 0, 1));
}

TEST(FollowCamera, ANewTargetIsFirstSeenFromBehindThenLeftToTheMouse) {
  FollowCamera camera(FollowCameraDef{});
  camera.follow(CameraTarget{{4, 0, 12}, 180.0f, false, {}}, 1.0 / 60);
  EXPECT_NEAR(std::abs(camera.yaw()), 180.0f, 1e-3f);
  EXPECT_GT(camera.eye().z, 12.0f);   // behind a figure facing -Z
  camera.look(100, 0);
  const float looked = camera.yaw();
  camera.follow(CameraTarget{{4, 0, 11}, 90.0f, false, {}}, 1.0 / 60);   // turning on foot
  EXPECT_FLOAT_EQ(camera.yaw(), looked);
}

// A scene load rebuilds the character under a new id: the view starts behind it at
// once instead of easing over from where the old scene's figure stood.
TEST(FollowCamera, TheFigureOfAReloadedSceneIsSeenFromBehindAtOnce) {
  World world;
  GameObject& before = world.create("Character");
  before.tag = "Character";
  FollowCamera camera;
  for (int i = 0; i < 10; ++i) camera.follow(camera_target(world), 1.0 / 60);
  camera.look(200, 40);
  camera.zoom(-10);
  before.set_active(false);
  GameObject& after = world.create("Character");
  after.tag = "Character";
  after.set_local_position({40, 0, -25});
  after.set_euler_angles({0, 90, 0});
  camera.follow(camera_target(world), 1.0 / 60);
  EXPECT_NEAR(camera.yaw(), 90.0f, 1e-3f);
  EXPECT_NEAR(glm::length(camera.focus() - Vec3(40, 1.5f, -25)), 0.0f, 1e-4f);
  EXPECT_FLOAT_EQ(camera.distance(), FollowCameraDef{}.character_distance);
  EXPECT_FLOAT_EQ(camera.pitch(), FollowCameraDef{}.start_pitch);
}

// The main menu has no figure: the view goes to the overview; the town's figure after
// it is seen at its own distance, not the overview's.
TEST(FollowCamera, AFigureAfterAnEmptySceneIsSeenAtItsOwnDistance) {
  FollowCamera camera;
  for (int i = 0; i < 200; ++i) camera.follow(std::nullopt, 1.0 / 60);
  EXPECT_FLOAT_EQ(camera.distance(), FollowCameraDef{}.overview_distance);
  camera.follow(CameraTarget{{0, 0, 0}, 0.0f, false, {}}, 1.0 / 60);
  EXPECT_FLOAT_EQ(camera.distance(), FollowCameraDef{}.character_distance);
}

TEST(FollowCamera, ZoomAndPitchStayWithinTheirLimits) {
  FollowCameraDef def;
  FollowCamera camera(def);
  camera.zoom(1000);
  EXPECT_FLOAT_EQ(camera.distance(), def.min_distance);
  camera.zoom(-1000);
  EXPECT_FLOAT_EQ(camera.distance(), def.max_distance);
  camera.look(0, 1e6f);
  EXPECT_FLOAT_EQ(camera.pitch(), def.max_pitch);
  camera.look(0, -1e6f);
  EXPECT_FLOAT_EQ(camera.pitch(), def.min_pitch);
}

TEST(FollowCamera, TheChaseViewSettlesBehindTheCarAfterThePlayerStopsLooking) {
  FollowCamera camera;
  const CameraTarget car{{0, 0, 0}, 350.0f, true, {}};
  camera.follow(car, 1.0 / 60.0);   // starts behind it, at 350
  camera.look(80, 0);  // the player turns the view away, across 0
  for (int i = 0; i < 30; ++i) camera.follow(car, 1.0 / 60.0);
  EXPECT_NEAR(camera.yaw(), 10.0f, 0.5f);  // half a second: still where the player left it
  for (int i = 0; i < 600; ++i) camera.follow(car, 1.0 / 60.0);
  // Settled the short way round, across 0 degrees, behind the car.
  EXPECT_NEAR(camera.yaw(), 350.0f, 0.5f);
  EXPECT_LT(camera.eye().z, 0.0f);
  EXPECT_GE(camera.eye().y, 0.3f);
}

}  // namespace
}  // namespace dealership
