// Idle bodies are left alone between steps; these are the moves that must still be seen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/physics_fixture.h"

namespace dealership {
namespace {

using testing::make_ball;
using testing::make_ground;
using testing::run_seconds;

class IdleTriggerLog : public Component {
  DEALERSHIP_COMPONENT(IdleTriggerLog)
 public:
  std::vector<std::string> events;
  int stays = 0;

 protected:
  void on_trigger_enter(GameObject& other) override { events.push_back("enter " + other.name); }
  void on_trigger_stay(GameObject&) override { ++stays; }
  void on_trigger_exit(GameObject& other) override { events.push_back("exit " + other.name); }
  void on_collision_enter(const Collision& c) override { events.push_back("hit " + world().get(c.other).name); }
};

// A parked (kinematic) car on a tow hook: it moves only because its parent is moved.
GameObject& make_towed_car(World& world, GameObject& hook) {
  GameObject& car = world.create("Car", hook.id());
  car.set_local_position({0.0f, 1.0f, 0.0f});
  car.add_component<BoxCollider>().size = {2.0f, 1.0f, 4.0f};
  car.add_component<RigidBody>().is_kinematic = true;
  return car;
}

void tow_hook(World& world, GameObject& hook, Vec3 to, double seconds) {
  const Vec3 from = hook.position();
  const int frames = static_cast<int>(seconds * 60.0);
  for (int i = 1; i <= frames; ++i) {
    hook.set_position(from + (to - from) * (static_cast<float>(i) / frames));
    world.tick();
  }
}

TEST(IdlePairs, TowedCarEntersStaysInAndLeavesASlotTrigger) {
  World world;
  GameObject& slot = world.create("Slot");
  slot.set_position({20.0f, 1.0f, 0.0f});
  slot.add_component<BoxCollider>().is_trigger = true;
  slot.get_component<BoxCollider>()->size = {4.0f, 2.0f, 6.0f};
  IdleTriggerLog& log = slot.add_component<IdleTriggerLog>();
  GameObject& hook = world.create("Hook");
  make_towed_car(world, hook);
  run_seconds(world, 3.0);   // long enough for Bullet to put the parked car to sleep
  EXPECT_TRUE(log.events.empty());

  tow_hook(world, hook, {20.0f, 0.0f, 0.0f}, 2.0);
  EXPECT_EQ(log.events, (std::vector<std::string>{"enter Car"}));
  const int stays_on_arrival = log.stays;
  run_seconds(world, 3.0);   // parked in the slot: neither side moves
  EXPECT_EQ(log.events, (std::vector<std::string>{"enter Car"})) << "an idle pair keeps touching";
  EXPECT_EQ(log.stays - stays_on_arrival, 180) << "stay every step while parked inside";

  tow_hook(world, hook, {40.0f, 0.0f, 0.0f}, 2.0);
  EXPECT_EQ(log.events, (std::vector<std::string>{"enter Car", "exit Car"}));
}

TEST(IdlePairs, ABodyNeverTouchesItsOwnTriggers) {
  struct Case {
    const char* name;
    bool on_child;   // the trigger on a child object, else on the body's own object
  };
  for (const Case c : {Case{"reach on a child", true}, Case{"trigger on the body itself", false}}) {
    World world;
    GameObject& car = world.create("Car");
    car.add_component<BoxCollider>().size = {2.0f, 1.0f, 4.0f};
    RigidBody& rb = car.add_component<RigidBody>();
    rb.use_gravity = false;
    GameObject& reach = c.on_child ? world.create("Reach", car.id()) : car;
    BoxCollider& zone = reach.add_component<BoxCollider>();
    zone.is_trigger = true;
    zone.size = {6.0f, 8.0f, 8.0f};
    IdleTriggerLog& log = reach.add_component<IdleTriggerLog>();
    // Passes above the solid box, through the reach.
    GameObject& ball = make_ball(world, {0.0f, 3.0f, -6.0f}, 1.0f, 0.25f);
    RigidBody& ball_rb = *ball.get_component<RigidBody>();
    ball_rb.use_gravity = false;
    ball_rb.set_velocity({0.0f, 0.0f, 4.0f});
    run_seconds(world, 1.0);
    rb.set_kinematic(true);   // parked: a new body in Bullet, its own trigger still ignored
    run_seconds(world, 3.0);
    EXPECT_EQ(log.events, (std::vector<std::string>{"enter Ball", "exit Ball"})) << c.name;
  }
}

TEST(IdlePairs, StaticPieceMovedByHandIsMetAtItsNewPlace) {
  struct Case {
    const char* name;
    bool move_parent;   // move the yard the crate stands in, else the crate itself
  };
  for (const Case c : {Case{"crate moved", false}, Case{"its yard moved", true}}) {
    World world;
    GameObject& yard = world.create("Yard");
    GameObject& crate = world.create("Crate", yard.id());
    crate.add_component<BoxCollider>().size = {2.0f, 2.0f, 2.0f};
    run_seconds(world, 1.0);   // settled into the static tree
    if (c.move_parent) yard.set_position({30.0f, 0.0f, 0.0f});
    else crate.set_position({30.0f, 0.0f, 0.0f});
    world.tick();
    PhysicsWorld& physics = world.system<PhysicsWorld>();
    EXPECT_FALSE(physics.raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f})) << c.name;
    auto hit = physics.raycast({30.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f});
    ASSERT_TRUE(hit) << c.name;
    EXPECT_EQ(hit->object, crate.id()) << c.name;
    EXPECT_NEAR(hit->point.y, 1.0f, 1e-3f) << c.name;

    GameObject& ball = make_ball(world, {30.0f, 3.0f, 0.0f});
    IdleTriggerLog& log = ball.add_component<IdleTriggerLog>();
    run_seconds(world, 1.0);
    EXPECT_EQ(log.events, (std::vector<std::string>{"hit Crate"})) << c.name;
    EXPECT_NEAR(ball.position().y, 1.5f, 0.05f) << c.name << ": rests on the crate";
  }
}

}  // namespace
}  // namespace dealership
