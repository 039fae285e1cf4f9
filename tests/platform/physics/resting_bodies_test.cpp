// Parked bodies and triggers that stood still for a while leave Bullet's stepped world;
// everything that can reach them must still find them there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include "platform/physics/physics_fixture.h"

namespace dealership {
namespace {

using testing::make_ball;
using testing::make_ground;
using testing::run_seconds;

// Keeps enters, exits and hits as text in call order. Stays are not recorded, so a long rest adds
// nothing to the log.
class RestingLog : public Component {
  DEALERSHIP_COMPONENT(RestingLog)
 public:
  std::vector<std::string> events;

 protected:
  void on_trigger_enter(GameObject& other) override { events.push_back("enter " + other.name); }
  void on_trigger_exit(GameObject& other) override { events.push_back("exit " + other.name); }
  void on_collision_enter(const Collision& c) override { events.push_back("hit " + world().get(c.other).name); }
};

// A parked car standing in a slot trigger, both long at rest.
struct ParkedInSlot {
  // Members are initialised in the order they are declared: the world must come first, then the
  // objects, then the logs added to them.
  World world;
  GameObject& car = world.create("Car");
  GameObject& slot = world.create("Slot");
  RestingLog& car_log = car.add_component<RestingLog>();
  RestingLog& slot_log = slot.add_component<RestingLog>();

  ParkedInSlot() {
    make_ground(world);
    car.set_position({0.0f, 0.5f, 0.0f});
    car.add_component<BoxCollider>().size = {2.0f, 1.0f, 4.0f};
    car.add_component<RigidBody>().is_kinematic = true;
    slot.set_position({0.0f, 1.0f, 0.0f});
    BoxCollider& zone = slot.add_component<BoxCollider>();
    zone.is_trigger = true;
    zone.size = {4.0f, 2.0f, 6.0f};
    // The first contact falls within this run, so both logs already hold their enter when a test
    // begins: "enter Slot" for the car and "enter Car" for the slot. The kinematic car touches the
    // ground but logs no hit for it.
    run_seconds(world, 3.0);
  }
};

TEST(RestingBodies, RaysStillHitParkedCarsAndTriggers) {
  ParkedInSlot scene;
  PhysicsWorld& physics = scene.world.system<PhysicsWorld>();
  auto hit = physics.raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, scene.car.id());
  EXPECT_NEAR(hit->point.y, 1.0f, 1e-3f);
  // The slot's top is at y = 2, above the roof at 1, so with triggers included it is met first.
  auto zone = physics.raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 1e6f, kAllLayers, true);
  ASSERT_TRUE(zone);
  EXPECT_EQ(zone->object, scene.slot.id());
}

// A vehicle casts its wheel rays on Bullet's world before the step wakes what is near:
// they must meet resting pieces and parked cars too.
TEST(RestingBodies, BulletsOwnRaysMeetWhatRests) {
  ParkedInSlot scene;
  struct Solids : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    // Leaves out objects without contact response, which is how Bullet marks triggers. Without
    // this the slot's top at y = 2 would be the closest hit instead of the roof.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      return !(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) &&
             ClosestRayResultCallback::needsCollision(proxy);
    }
  };
  auto down_at = [&](float x) {
    Solids cb({x, 10.0f, 0.0f}, {x, -10.0f, 0.0f});
    scene.world.system<PhysicsWorld>().bullet_world().rayTest(cb.m_rayFromWorld, cb.m_rayToWorld, cb);
    // A miss gives -100, a height the ray from 10 to -10 can't reach, so it can't pass for a hit.
    return cb.hasHit() ? cb.m_hitPointWorld.y() : -100.0f;
  };
  EXPECT_NEAR(down_at(0.0f), 1.0f, 1e-3f) << "the parked car's roof";
  EXPECT_NEAR(down_at(20.0f), 0.0f, 1e-3f) << "the ground";
}

TEST(RestingBodies, WhatMovesNearOrAwayIsSeen) {
  struct Case {
    const char* name;
    void (*act)(ParkedInSlot&);
    // Whole logs, including the enters from the scene's own setup, so a contact reported twice or
    // lost while resting shows up as well.
    std::vector<std::string> car_events, slot_events;
  };
  // In the first case the ball's underside starts at 3.5 and reaches the roof at 1 in about 0.7 s,
  // passing the slot's top on the way. The jump cases move one side 50 m, and both sides must
  // still hear of the exit.
  const Case cases[] = {
      {"a ball dropped on the parked car",
       [](ParkedInSlot& s) { make_ball(s.world, {0.0f, 4.0f, 0.0f}); },
       {"enter Slot", "hit Ball"},
       {"enter Car", "enter Ball"}},
      {"the car jumps far out of its slot",
       [](ParkedInSlot& s) { s.car.set_position({50.0f, 0.5f, 0.0f}); },
       {"enter Slot", "exit Slot"},
       {"enter Car", "exit Car"}},
      {"the car woken in place, its slot kept stepping by a ball falling by, and pushed out",
       [](ParkedInSlot& s) {
         // At x = 3 with radius 0.5 the ball clears the slot, which ends at x = 2, so it falls
         // close by and appears in neither log.
         make_ball(s.world, {3.0f, 2.5f, 0.0f});
         run_seconds(s.world, 0.2);
         RigidBody& rb = *s.car.get_component<RigidBody>();
         rb.is_kinematic = false;
         s.world.tick();
         // To leave the slot the car must travel 5 m, half its own 4 m plus half the slot's 6 m.
         // At 12 m/s that is about 0.4 s before friction, well inside the second that follows.
         rb.set_velocity({0.0f, 0.0f, 12.0f});
       },
       {"enter Slot", "hit Ground", "exit Slot"},
       {"enter Car", "exit Car"}},
      {"the slot jumps far off the car",
       [](ParkedInSlot& s) { s.slot.set_position({0.0f, 1.0f, 50.0f}); },
       {"enter Slot", "exit Slot"},
       {"enter Car", "exit Car"}},
  };
  for (const Case& c : cases) {
    ParkedInSlot scene;
    c.act(scene);
    run_seconds(scene.world, 1.0);
    EXPECT_EQ(scene.car_log.events, c.car_events) << c.name;
    EXPECT_EQ(scene.slot_log.events, c.slot_events) << c.name;
  }
}

TEST(RestingBodies, AWokenParkedCarFallsAndMeetsTheGround) {
  struct Case {
    const char* name;
    double lifted_for;   // seconds kinematic in the air before it is woken
  };
  // The longer time equals the run that set the scene to rest, the shorter one is just 12 steps.
  // The result must be the same either way.
  for (const Case c : {Case{"woken soon after the lift", 0.2}, Case{"woken after resting in the air", 3.0}}) {
    ParkedInSlot scene;
    scene.car.set_position({0.0f, 3.0f, 20.0f});   // lifted out of its slot, still kinematic
    // The car hangs at y = 3 during this run because it is still kinematic; the exit from the slot
    // is logged here, before the hit on the ground.
    run_seconds(scene.world, c.lifted_for);
    scene.car.get_component<RigidBody>()->is_kinematic = false;
    run_seconds(scene.world, 2.0);
    EXPECT_NEAR(scene.car.position().y, 0.5f, 0.05f) << c.name << ": dropped onto the ground";
    EXPECT_EQ(scene.car_log.events, (std::vector<std::string>{"enter Slot", "exit Slot", "hit Ground"})) << c.name;
  }
}

// Settings reach Bullet when they are written, also after the body was switched off and on.
TEST(RestingBodies, ASettingWrittenLaterReachesTheBody) {
  // The same write is tried on a body left alone and on one that was taken out and put back.
  for (const bool switched : {false, true}) {
    World world;
    GameObject& ball = make_ball(world, {0.0f, 10.0f, 0.0f});
    RigidBody& rb = *ball.get_component<RigidBody>();
    rb.use_gravity = false;
    run_seconds(world, 1.0);
    EXPECT_NEAR(ball.position().y, 10.0f, 1e-3f) << switched;
    if (switched) {
      rb.set_enabled(false);
      // The tick lets a step run with the body off; without it the switch would be undone before
      // any step.
      world.tick();
      rb.set_enabled(true);
      world.tick();
    }
    rb.use_gravity = true;
    run_seconds(world, 1.0);
    // From 10 m, a second of fall ends near 5.1.
    EXPECT_LT(ball.position().y, 6.0f) << switched << ": falls once gravity is on";
  }
}

}  // namespace
}  // namespace dealership
