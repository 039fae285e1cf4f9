// Small physics scenes shared by tests and benchmarks.
#pragma once

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/world.h"

namespace dealership::testing {

// A static 200 x 1 x 200 m slab whose top is at y = 0.
inline GameObject& make_ground(World& world, float half = 100.0f) {
  GameObject& ground = world.create("Ground");
  ground.set_position({0.0f, -0.5f, 0.0f});
  ground.add_component<BoxCollider>().size = {half * 2.0f, 1.0f, half * 2.0f};
  return ground;
}

inline GameObject& make_ball(World& world, Vec3 at, float mass = 1.0f, float radius = 0.5f) {
  GameObject& ball = world.create("Ball");
  ball.set_position(at);
  ball.add_component<SphereCollider>().radius = radius;
  ball.add_component<RigidBody>().mass = mass;
  return ball;
}

inline void run_seconds(World& world, double seconds) {
  const int frames = static_cast<int>(seconds * 60.0 + 0.5);
  for (int i = 0; i < frames; ++i) world.tick();
}

}  // namespace dealership::testing
