/*
 * Tests a curve through control points and a follower that moves a car along it. The path stores
 * object ids, so its shape changes when a point's object or parent moves, and here the last point
 * rides on a truck. The follower advances as the world ticks, which is why the tests move the
 * truck first and tick afterwards. Adding, disabling and removing the follower are checked on the
 * same path.
 */
#include <gtest/gtest.h>

#include "platform/packages/spline/spline_path.h"
#include "platform/physics/physics_fixture.h"

namespace dealership {
namespace {

// A tow path: three fixed points on the street, the last one on the truck's ramp.
struct TowPath {
  World world;
  GameObject& path_object = world.create("splin");
  SplinePath& path = path_object.add_component<SplinePath>();
  GameObject& truck = world.create("Truck");
  GameObject& ramp_end = world.create("wayPoint", truck.id());
  GameObject& car = world.create("Car");

  TowPath() {
    const Vec3 street[] = {{0, 0, 0}, {0, 0, 10}, {5, 0, 15}};
    for (Vec3 p : street) {
      GameObject& point = world.create("Point", path_object.id());
      point.set_position(p);
      path.points.push_back(point.id());
    }
    truck.set_position({10.0f, 0.0f, 15.0f});
    // The point is a child of the truck, so it starts at (10, 1, 15) in the world and moves with
    // every change of the truck's position.
    ramp_end.set_local_position({0.0f, 1.0f, 0.0f});
    path.points.push_back(ramp_end.id());
  }
};

TEST(SplinePath, RunsThroughEveryControlPoint) {
  TowPath t;
  const std::vector<Vec3> p = t.path.positions();
  ASSERT_EQ(p.size(), 4u);
  for (std::size_t i = 0; i < p.size(); ++i) {
    // Four points split the 0 to 1 parameter into three equal spans, so point 1 is at 1/3 and
    // point 3 at 1.
    EXPECT_LT(glm::distance(t.path.point_at(static_cast<float>(i) / 3.0f), p[i]), 1e-4f) << i;
  }
  float chords = 0.0f;
  for (std::size_t i = 1; i < p.size(); ++i) chords += glm::distance(p[i - 1], p[i]);
  EXPECT_GE(t.path.length(), chords - 1e-3f) << "a curve is never shorter than its chords";
  // The chords are 10, about 7.07 and about 5.10 m, so the curve must measure between about 22.2
  // and 24.4 m.
  EXPECT_LT(t.path.length(), chords * 1.1f);
  // A destroyed point drops out instead of pulling the curve to the origin.
  t.world.destroy(t.path.points[1]);
  t.world.tick();
  EXPECT_EQ(t.path.positions().size(), 3u);
}

TEST(PathFollower, ReachesTheEndEvenWhileTheEndMovesAndRidesAlong) {
  TowPath t;
  PathFollower& follower = add_follower(t.car);
  follower.set_path(t.path_object.id());
  float last_progress = 0.0f;
  bool reached = false;
  // The cap of 1200 frames, 20 s, makes a follower that never arrives fail the assertion below
  // instead of looping forever.
  for (int frame = 0; frame < 20 * 60 && !reached; ++frame) {
    t.truck.set_position(t.truck.position() + Vec3(0.0f, 0.0f, 1.0f / 60.0f));   // the truck creeps on at 1 m/s
    t.world.tick();
    // The path lengthens while the car travels, yet the completed share may not drop by more than
    // a thousandth.
    EXPECT_GE(follower.progress() + 1e-3f, last_progress);
    last_progress = follower.progress();
    reached = follower.reached_end();
  }
  ASSERT_TRUE(reached);
  EXPECT_LT(glm::distance(t.car.position(), t.ramp_end.position()), 1e-3f);
  EXPECT_FLOAT_EQ(follower.progress(), 1.0f);
  // The truck drives off with the car's end point: the follower stays on it.
  t.truck.set_position(t.truck.position() + Vec3(0.0f, 0.0f, 0.05f));
  t.world.tick();
  EXPECT_LT(glm::distance(t.car.position(), t.ramp_end.position()), 1e-3f);
}

TEST(PathFollower, SpeedOnOffAndRemoval) {
  TowPath t;
  PathFollower& follower = add_follower(t.car, 2.0f);
  EXPECT_EQ(&add_follower(t.car), &follower) << "a second add keeps the one there";
  follower.set_path(t.path_object.id());
  testing::run_seconds(t.world, 2.0);
  // Two seconds at 2 m/s: the speed from the first add still applies after the second. Four metres
  // also keep the car on the first 10 m span, which runs along +Z.
  EXPECT_NEAR(follower.distance(), 4.0f, 0.05f);
  EXPECT_GT(glm::dot(t.car.forward(), Vec3(0, 0, 1)), 0.95f) << "faces along the street";
  follower.set_enabled(false);
  const Vec3 parked = t.car.position();
  testing::run_seconds(t.world, 1.0);
  EXPECT_EQ(t.car.position(), parked);
  EXPECT_TRUE(add_follower(t.car).enabled()) << "add switches it back on";
  EXPECT_TRUE(remove_follower(t.car));
  EXPECT_EQ(t.car.get_component<PathFollower>(), nullptr) << "gone at once for lookups";
  testing::run_seconds(t.world, 1.0);
  EXPECT_EQ(t.car.position(), parked);
  EXPECT_FALSE(remove_follower(t.car));
  // Lookups lose the component at once, but it leaves the object's list only after a tick, so this
  // count has to follow the run above.
  EXPECT_EQ(t.car.components().size(), 0u) << "freed at the frame's end";
}

}  // namespace
}  // namespace dealership
