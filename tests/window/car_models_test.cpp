#include <gtest/gtest.h>

#include <cmath>

#include "app/window/car_models.h"
#include "app/window/posed_shapes.h"
#include "mesh_bounds.h"
#include "platform/packages/vehicle/car_fixture.h"
#include "platform/physics/physics_fixture.h"
#include "platform/render/body_shape.h"

namespace dealership {
namespace {

using testing::bounds_of;
using testing::model_named;

TEST(CarModels, EachBodyTypeHasItsOwnMesh) {
  const std::pair<const char*, const char*> cases[] = {
      {"Coupe", "car_coupe"}, {"Sedan", "car_sedan"},   {"SUV", "car_suv"},       {"Hatchback", "car_hatchback"},
      {"suv", "car_suv"},     {"Saloon", "car_sedan"},  {"Pick-up", "car_pickup"}, {"Van", "car_van"},
      {"", "car_sedan"},      {"Hovercraft", "car_sedan"},
  };
  for (const auto& [type, model] : cases) EXPECT_EQ(car_model_name(type), model) << type;
}

// Every body stands on the wheels the cars' mounts place: above the ground, over the
// axles, no wider than a lane allows, headlamps ahead and brake lamps behind.
TEST(CarModels, BodiesSitOnTheirWheelsWithLampsAtTheRightEnds) {
  for (const char* name : {"car_coupe", "car_sedan", "car_hatchback", "car_suv", "car_pickup", "car_van"}) {
    const Model& body = model_named(name);
    const testing::Bounds all = bounds_of(body);
    EXPECT_GT(all.lo.y, 0.2f) << name;
    EXPECT_LT(all.lo.y, 2 * kWheelRadius) << name;
    EXPECT_LT(all.lo.z, -1.3f - kWheelRadius) << name;
    EXPECT_GT(all.hi.z, 1.3f + kWheelRadius) << name;
    EXPECT_LT(all.hi.x - all.lo.x, 2.2f) << name;
    EXPECT_GT(all.hi.y, 1.2f) << name;
    const testing::Bounds brake = bounds_of(body, Surface::BrakeLamp), glass = bounds_of(body, Surface::Glass);
    EXPECT_LT(brake.hi.z, all.lo.z + 0.2f) << name;
    EXPECT_GT(bounds_of(body, Surface::Lamp).hi.z, all.hi.z - 0.2f) << name;
    EXPECT_GT(glass.hi.y, 1.0f) << name;
  }
  const testing::Bounds wheel = bounds_of(model_named("car_wheel"));
  EXPECT_NEAR(wheel.hi.y, kWheelRadius, 1e-3f);
  EXPECT_NEAR(wheel.lo.y, -kWheelRadius, 1e-3f);
  EXPECT_LT(wheel.hi.x - wheel.lo.x, 0.35f);   // the axle runs along X
}

struct DrivenCar {
  World world;
  GameObject& ground = testing::make_ground(world, 500.0f);
  GameObject& car = testing::make_car(world, {0.0f, 1.0f, 0.0f});
  CarController& controller = *car.get_component<CarController>();
  DrivenCar() {
    car.tag = "Cars";
    testing::run_seconds(world, 1.0);   // settle on the springs
  }
  // The drawn car (the ground is a bare box): the body first, then the four wheels in
  // mount order.
  std::vector<DrawShape> shapes() {
    std::vector<DrawShape> out;
    for (const DrawShape& s : scene_shapes(world)) {
      if (s.model != kNoModel) out.push_back(s);
    }
    return out;
  }
};

// Angle in degrees the wheel turned about its axle between two drawings.
float spin_between(const DrawShape& a, const DrawShape& b) {
  const Vec3 up0 = glm::normalize(Vec3(a.transform[1])), up1 = glm::normalize(Vec3(b.transform[1]));
  return glm::degrees(std::acos(std::clamp(glm::dot(up0, up1), -1.0f, 1.0f)));
}

TEST(CarModels, WheelsTurnWithTheCarsSpeedAndTheFrontOnesSteer) {
  DrivenCar f;
  f.controller.throttle_input = 1.0f;
  testing::run_seconds(f.world, 2.0);
  f.controller.throttle_input = 0.3f;
  const std::vector<DrawShape> before = f.shapes();
  ASSERT_EQ(before.size(), 5u);
  f.world.tick();
  const std::vector<DrawShape> after = f.shapes();
  // A wheel rolling at v turns v / r radians a second.
  const float metres = f.controller.forward_speed() / 3.6f * static_cast<float>(f.world.time().delta);
  const float expected = glm::degrees(metres / kWheelRadius);
  ASSERT_GT(expected, 1.0f);
  for (std::size_t w = 1; w <= 4; ++w) EXPECT_NEAR(spin_between(before[w], after[w]), expected, 0.3f * expected) << w;
  // Standing still, and then steering: only the front axles swing away from the car's X.
  f.controller.throttle_input = 0.0f;
  f.controller.steer_input = 1.0f;
  testing::run_seconds(f.world, 1.0);
  const std::vector<DrawShape> steered = f.shapes();
  const Vec3 across = glm::normalize(Vec3(f.car.world_matrix()[0]));
  const auto axle_angle = [&](const DrawShape& s) {
    return glm::degrees(std::acos(std::min(1.0f, std::abs(glm::dot(glm::normalize(Vec3(s.transform[0])), across)))));
  };
  EXPECT_GT(axle_angle(steered[1]), 10.0f);   // front left
  EXPECT_GT(axle_angle(steered[2]), 10.0f);   // front right
  EXPECT_LT(axle_angle(steered[3]), 2.0f);
  EXPECT_LT(axle_angle(steered[4]), 2.0f);
}

TEST(CarModels, BrakeLampsGlowWhileTheDrivenCarBrakesAndTheBodyFollowsItsType) {
  DrivenCar f;
  f.car.add_component<BodyShape>().kind = "SUV";
  EXPECT_EQ(f.shapes()[0].model, find_model("car_suv"));
  EXPECT_EQ(f.shapes()[0].glow, 0.0f);
  f.controller.brake_input = 0.6f;
  EXPECT_FLOAT_EQ(f.shapes()[0].glow, 0.6f);
  f.controller.brake_input = 0.0f;
  f.controller.handbrake_input = 1.0f;
  EXPECT_FLOAT_EQ(f.shapes()[0].glow, 1.0f);
  f.controller.set_enabled(false);   // parked: dark whatever its inputs were
  EXPECT_EQ(f.shapes()[0].glow, 0.0f);
}

// A listed car carries its for-sale sign on the roof, over the roof of its own body.
TEST(CarModels, AListedCarShowsItsForSaleSignOnTheRoof) {
  World world;
  GameObject& car = world.create("SorrelBay");
  car.tag = "Cars";
  car.add_component<BodyShape>().kind = "SUV";
  GameObject& sign = world.create("ForSaleSign", car.id());
  sign.set_active(false);
  EXPECT_EQ(scene_shapes(world).size(), 5u);
  sign.set_active(true);
  const std::vector<DrawShape> shapes = scene_shapes(world);
  ASSERT_EQ(shapes.size(), 6u);
  EXPECT_EQ(shapes[1].model, find_model("sign"));
  const float roof = bounds_of(model_named("car_suv")).hi.y;
  EXPECT_NEAR(bounds_of(model_named("sign"), Surface::Count, shapes[1].transform).lo.y, roof, 0.05f);
}

}  // namespace
}  // namespace dealership
