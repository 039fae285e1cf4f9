#include <gtest/gtest.h>

#include "app/window/follow_camera.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_fixture.h"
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

// On foot the game walks by its own heading (its camera rig's): a new figure is first seen
// along it, and a view the player no longer turns eases back to it, so "forward" walks
// away from the eye in the window as it does headless.
TEST(FollowCamera, OnFootTheViewStartsOnAndSettlesToTheGamesWalkingHeading) {
  FollowCamera camera;
  CameraTarget walker{{0, 0, 0}, 270.0f, false, {}};   // facing -X, the game walking along +Z
  walker.view_heading = 0.0f;
  camera.follow(walker, 1.0 / 60.0);
  EXPECT_NEAR(camera.yaw(), 0.0f, 1e-3f);
  walker.view_heading = 40.0f;   // the game's heading moved (a script's heading, a look-x)
  for (int i = 0; i < 300; ++i) camera.follow(walker, 1.0 / 60.0);
  EXPECT_NEAR(camera.yaw(), 40.0f, 0.5f);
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

// The focus eases critically damped: it closes on a target that jumped without ever
// passing it, and is all but there within a second.
TEST(FollowCamera, TheFocusSettlesOnAMovedTargetWithoutOvershoot) {
  FollowCamera camera;
  camera.follow(CameraTarget{{0, 0, 0}, 0.0f, false, {}}, 1.0 / 60);
  float last = 0.0f;
  for (int frame = 1; frame <= 60; ++frame) {
    camera.follow(CameraTarget{{10, 0, 0}, 0.0f, false, {}}, 1.0 / 60);
    ASSERT_GE(camera.focus().x, last - 1e-5f) << frame;
    ASSERT_LE(camera.focus().x, 10.0f + 1e-4f) << frame;
    last = camera.focus().x;
  }
  EXPECT_NEAR(last, 10.0f, 0.1f);
  EXPECT_GT(camera.focus().x, 0.0f);
}

// Driving, the chase view stands farther back and higher than on foot, so the whole car shows.
TEST(FollowCamera, TheChaseViewFramesTheCarFromFartherAndHigher) {
  FollowCamera walker, driver;
  walker.follow(CameraTarget{{0, 0, 0}, 0.0f, false, {}}, 1.0 / 60);
  driver.follow(CameraTarget{{0, 0, 0}, 0.0f, true, {}}, 1.0 / 60);
  EXPECT_GT(glm::length(driver.eye() - Vec3(0, 0, 0)), glm::length(walker.eye() - Vec3(0, 0, 0)) + 2.0f);
  EXPECT_GT(driver.eye().y, walker.eye().y);
  EXPECT_GT(driver.focus().y, 1.4f);   // looks over the roof, not into the doors
}

// A figure at the origin facing -Z, so its camera stands behind it at +Z, and a solid
// block standing on the ground `from` metres behind it.
struct BlockBehind {
  World world;
  GameObject& block;
  BoxCollider& box;
  BlockBehind(float from, Vec3 size)
      : block((testing::make_ground(world, 200.0f), world.create("House"))),
        box(block.add_component<BoxCollider>()) {
    block.set_local_position({0, 0, from + 0.5f * size.z});
    box.size = size;
    box.center = {0, 0.5f * size.y, 0};
    GameObject& figure = world.create("Character");
    figure.tag = "Character";
    figure.set_euler_angles({0, 180, 0});
    world.tick();
  }
  bool inside(Vec3 p) const {
    return glm::all(glm::lessThan(glm::abs(p - (block.position() + box.center)), box.size * 0.5f));
  }
};

// A building behind the figure: the eye stays in front of it whichever way the view
// turns, and goes back out to the chosen distance once the way is clear.
TEST(FollowCamera, TheEyeNeverEndsUpInsideABuilding) {
  BlockBehind f(3.0f, {12, 8, 6});   // taller than any lift clears
  const CameraRay ray = physics_camera_ray(f.world);
  FollowCamera camera;
  for (int frame = 0; frame < 120; ++frame) {
    camera.follow(camera_target(f.world), 1.0 / 60, ray);
    if (frame == 60) camera.look(60, 0);   // turning the view keeps it out too
    ASSERT_FALSE(f.inside(camera.eye())) << frame;
    const Vec3 to_eye = camera.eye() - camera.focus();
    ASSERT_FALSE(ray(camera.focus(), glm::normalize(to_eye), glm::length(to_eye), {})) << frame;
  }
  EXPECT_LT(camera.shown_distance(), camera.distance());
  f.block.set_active(false);
  f.world.tick();
  for (int frame = 0; frame < 120; ++frame) camera.follow(camera_target(f.world), 1.0 / 60, ray);
  EXPECT_NEAR(camera.shown_distance(), camera.distance(), 0.05f);
}

// A low wall right behind the figure: the view rises to look over it instead of
// closing in on the figure's back.
TEST(FollowCamera, TheViewRisesOverALowWallBehind) {
  BlockBehind f(1.0f, {20, 2.5f, 1});
  FollowCamera camera;
  for (int frame = 0; frame < 90; ++frame) camera.follow(camera_target(f.world), 1.0 / 60, physics_camera_ray(f.world));
  EXPECT_GT(camera.shown_distance(), 0.9f * camera.distance());
  EXPECT_GT(camera.shown_pitch(), camera.pitch() + 10.0f);
  EXPECT_GT(camera.eye().y, 2.5f);
  EXPECT_FLOAT_EQ(camera.pitch(), FollowCameraDef{}.start_pitch);   // the player's own pitch is kept
}

}  // namespace
}  // namespace dealership
