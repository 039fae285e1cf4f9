#include <gtest/gtest.h>

#include "platform/packages/spline/spline_path.h"
#include "platform/scene/world.h"

namespace dealership {
namespace {

// The tow truck drives off faster than the follower's own speed: a follower that has
// reached the end must stay on it, not fall behind on the lengthening curve.
TEST(PathFollower, StaysOnAnEndThatMovesFasterThanItsSpeed) {
  World world;
  GameObject& path_object = world.create("splin");
  SplinePath& path = path_object.add_component<SplinePath>();
  GameObject& start = world.create("Start", path_object.id());
  GameObject& truck = world.create("Truck");
  GameObject& end = world.create("wayPoint", truck.id());
  truck.set_position({0.0f, 0.0f, 2.0f});
  path.points = {start.id(), end.id()};
  GameObject& car = world.create("Car");
  PathFollower& follower = add_follower(car, 5.0f);
  follower.set_path(path_object.id());
  for (int frame = 0; frame < 60 && !follower.reached_end(); ++frame) world.tick();
  ASSERT_TRUE(follower.reached_end());
  for (int frame = 0; frame < 120; ++frame) {
    truck.set_position(truck.position() + Vec3(0.0f, 0.0f, 8.0f / 60.0f));   // 8 m/s
    world.tick();
  }
  EXPECT_LT(glm::distance(car.position(), end.position()), 1e-3f);
  EXPECT_TRUE(follower.reached_end());
}

}  // namespace
}  // namespace dealership
