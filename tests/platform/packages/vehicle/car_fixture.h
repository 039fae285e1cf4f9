// A 1200 kg rear-driven car on four wheels, shared by tests and benchmarks.
#pragma once

#include <string>

#include "platform/packages/vehicle/car_controller.h"
#include "platform/packages/vehicle/wheel_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/world.h"

namespace dealership::testing {

// Builds the car at one world position. The body and its box come first, then four child wheels
// placed in the car's own frame, and the controller goes on last, when all the wheels exist.
inline GameObject& make_car(World& world, Vec3 at, std::string name = "Car") {
  GameObject& car = world.create(std::move(name));
  car.set_position(at);
  RigidBody& rb = car.add_component<RigidBody>();
  rb.mass = 1200.0f;
  rb.angular_drag = 0.5f;
  BoxCollider& body = car.add_component<BoxCollider>();
  body.size = {1.8f, 0.7f, 4.2f};
  body.center = {0.0f, 0.45f, 0.0f};   // bottom 0.1 m above the origin
  struct Mount {
    const char* name;
    Vec3 at;
    bool front;
  };
  // Offsets are local with +z forward: a 1.6 m track and a 2.6 m wheelbase, inside the 1.8 m by
  // 4.2 m box.
  const Mount mounts[] = {{"FL", {-0.8f, 0.35f, 1.3f}, true},
                          {"FR", {0.8f, 0.35f, 1.3f}, true},
                          {"RL", {-0.8f, 0.35f, -1.3f}, false},
                          {"RR", {0.8f, 0.35f, -1.3f}, false}};
  for (const Mount& m : mounts) {
    GameObject& wheel = world.create(m.name, car.id());
    wheel.set_local_position(m.at);
    WheelCollider& w = wheel.add_component<WheelCollider>();
    w.front = m.front;
    // Drive is the opposite of front, so RL and RR get the motor and FL and FR do not.
    w.motor = !m.front;
  }
  car.add_component<CarController>();
  return car;
}

}  // namespace dealership::testing
