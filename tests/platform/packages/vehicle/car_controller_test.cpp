#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/packages/vehicle/car_fixture.h"
#include "platform/packages/vehicle/vehicle_settings.h"
#include "platform/physics/physics_fixture.h"

namespace dealership {
namespace {

using testing::make_car;
using testing::make_ground;
using testing::run_seconds;

}  // namespace
namespace testing {
struct FlatGround {
  World world;
  GameObject& ground = make_ground(world, 1000.0f);
  GameObject& car = make_car(world, {0.0f, 1.0f, -900.0f});
  CarController& controller = *car.get_component<CarController>();
  RigidBody& body = *car.get_component<RigidBody>();

  FlatGround() { run_seconds(world, 1.0); }   // settle on the springs

  // Seconds of full throttle until 100 km/h; -1 when not reached in 20 s.
  double time_to_100() {
    controller.throttle_input = 1.0f;
    for (int frame = 1; frame <= 20 * 60; ++frame) {
      world.tick();
      if (controller.forward_speed() >= 100.0f) return frame / 60.0;
    }
    return -1.0;
  }
  float yaw() const { return car.euler_angles().y; }
};
}  // namespace testing
namespace {
using testing::FlatGround;

TEST(CarController, SettlesOnItsWheels) {
  FlatGround f;
  EXPECT_TRUE(f.controller.is_grounded());
  for (WheelCollider* w : f.controller.wheels()) {
    EXPECT_TRUE(w->grounded()) << w->object().name;
    EXPECT_GT(w->compression(), 0.01f) << "the springs carry the car";
  }
  EXPECT_LT(f.controller.speed(), 0.5f);
  EXPECT_GT(f.car.position().y, 0.1f) << "the body rides above the ground";
}

TEST(CarController, ReachesHundredWithinTheTunedWindowAndBrakesToAStop) {
  FlatGround f;
  const double t = f.time_to_100();
  EXPECT_GE(t, 5.0);
  EXPECT_LE(t, 10.0);
  EXPECT_NEAR(f.car.position().x, 0.0f, 1.0f) << "drives straight";
  f.controller.throttle_input = 0.0f;
  f.controller.brake_input = 1.0f;
  double stop = -1.0;
  for (int frame = 1; frame <= 10 * 60; ++frame) {
    f.world.tick();
    if (f.controller.speed() < 1.0f) {
      stop = frame / 60.0;
      break;
    }
  }
  EXPECT_GT(stop, 0.0) << "stops under brake";
  EXPECT_LT(stop, 5.0);
}

// A driven car is parked (kinematic) first and released later; standing still after
// that must never leave it asleep and deaf to the throttle.
TEST(CarController, AReleasedCarAnswersTheThrottleAfterStandingStill) {
  FlatGround f;
  f.body.is_kinematic = true;
  run_seconds(f.world, 0.5);
  f.body.is_kinematic = false;
  run_seconds(f.world, 6.0);
  EXPECT_LT(f.controller.speed(), 0.5f);
  f.controller.throttle_input = 1.0f;
  run_seconds(f.world, 1.0);
  EXPECT_GT(f.controller.speed(), 5.0f);
}

TEST(CarController, HandbrakeTurnYawsFarMoreThanSteeringAlone) {
  auto turn = [](bool handbrake) {
    FlatGround f;
    f.controller.throttle_input = 1.0f;
    run_seconds(f.world, 4.0);
    const float before = f.yaw();
    f.controller.throttle_input = 0.0f;
    f.controller.steer_input = 1.0f;
    f.controller.handbrake_input = handbrake ? 1.0f : 0.0f;
    run_seconds(f.world, 1.0);
    const float turned = std::fmod(f.yaw() - before + 540.0f, 360.0f) - 180.0f;
    const float roll = f.car.euler_angles().z;
    EXPECT_LT(std::min(roll, 360.0f - roll), 60.0f) << "stays on its wheels";
    return turned;
  };
  const float plain = turn(false);
  const float drifted = turn(true);
  EXPECT_GT(plain, 5.0f) << "steering right turns right";
  EXPECT_GT(drifted, plain * 1.5f);
  EXPECT_GT(drifted, 45.0f);
}

TEST(CarController, LoadoutMovesTheWheels) {
  FlatGround f;
  GameObject& front_left = *f.car.find_child("FL");
  const float height_before = f.car.inverse_transform_point(front_left.position()).y;

  auto camber_of = [&](GameObject& wheel) {
    // The axle stays put under spin: its tilt against the car's right is the camber.
    return glm::degrees(std::acos(std::clamp(glm::dot(wheel.right(), f.car.right()), -1.0f, 1.0f)));
  };
  EXPECT_NEAR(camber_of(front_left), 0.0f, 0.5f);

  f.controller.set_front_suspension_distance(0.45f);
  f.controller.set_front_camber(-8.0f);
  run_seconds(f.world, 1.5);

  EXPECT_LT(f.car.inverse_transform_point(front_left.position()).y, height_before - 0.1f)
      << "longer suspension hangs the wheel lower under the body";
  EXPECT_NEAR(camber_of(front_left), 8.0f, 0.5f);
  EXPECT_NEAR(camber_of(*f.car.find_child("RL")), 0.0f, 0.5f);
  // Negative camber leans the top of a left wheel towards the car: its axle dips inwards.
  EXPECT_LT(glm::dot(front_left.right(), f.car.up()), 0.0f);
  EXPECT_GT(glm::dot(f.car.find_child("FR")->right(), f.car.up()), 0.0f);
  // A suspension distance of 0 is held at the package's minimum instead of bottoming out.
  f.controller.set_rear_suspension_distance(0.0f);
  run_seconds(f.world, 1.0);
  EXPECT_TRUE(f.car.find_child("RL")->get_component<WheelCollider>()->grounded());
}

TEST(CarController, SwitchedOffWheelsLeaveTheCarOnItsBody) {
  FlatGround f;
  f.controller.set_wheels_enabled(false);
  run_seconds(f.world, 2.0);
  EXPECT_FALSE(f.controller.is_grounded());
  EXPECT_LT(f.car.position().y, -0.05f) << "resting on the body's box";
  f.controller.set_wheels_enabled(true);
  run_seconds(f.world, 2.0);
  EXPECT_TRUE(f.controller.is_grounded());
  EXPECT_GT(f.car.position().y, 0.1f) << "back up on its springs";
}

TEST(CarController, PlayerCarReadsTheNamedInputsAndOthersDoNot) {
  FlatGround f;
  GameObject& other = make_car(f.world, {10.0f, 1.0f, -900.0f}, "Other");
  run_seconds(f.world, 1.0);
  f.world.system<VehicleSettings>().register_player_car(f.car.id());
  f.world.set_input("throttle", true);
  run_seconds(f.world, 2.0);
  EXPECT_GT(f.controller.speed(), 20.0f);
  EXPECT_LT(other.get_component<CarController>()->speed(), 1.0f);
  f.controller.can_control = false;
  const float coasting = f.controller.speed();
  run_seconds(f.world, 1.0);
  EXPECT_LT(f.controller.speed(), coasting) << "switched off: no engine";
}

}  // namespace
}  // namespace dealership

namespace dealership {
namespace {

// A steep ramp under the left wheels only, hit at speed, should tip the car over:
// the driving is arcade, but the body is physical.
TEST(CarController, HittingARampWithOneSideRollsTheCar) {
  testing::FlatGround f;
  GameObject& ramp = f.world.create("Ramp");
  ramp.set_position({-1.6f, 0.2f, -820.0f});
  ramp.set_euler_angles({-28.0f, 0.0f, 0.0f});   // rises towards +z, the way the car drives
  ramp.add_component<BoxCollider>().size = {2.0f, 0.4f, 8.0f};
  f.controller.throttle_input = 1.0f;
  float lowest_up = 1.0f;
  for (int frame = 0; frame < 12 * 60; ++frame) {
    f.world.tick();
    lowest_up = std::min(lowest_up, f.car.up().y);
  }
  EXPECT_LT(lowest_up, 0.2f) << "the car went at least onto its side";
}

}  // namespace
}  // namespace dealership
