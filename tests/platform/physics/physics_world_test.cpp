/*
 * Runs small scenes through the real world tick and checks what physics reports back. The first
 * tests follow a body's position as it falls, is held, teleported or destroyed. The contact tests
 * attach a ContactLog to one or both sides and compare the recorded calls after the run. The ray
 * tests query PhysicsWorld directly, after a tick has let it take in the scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/physics/physics_fixture.h"

namespace dealership {
namespace {

using testing::make_ball;
using testing::make_ground;
using testing::run_seconds;

// Records every contact call on its object.
class ContactLog : public Component {
  DEALERSHIP_COMPONENT(ContactLog)
 public:
  // One line of text per enter or exit, in call order, so a test can compare the whole history at
  // once. Stays are just counted, as they come once per step.
  std::vector<std::string> events;
  // Copies of the enter data, kept so speed, mass and contact points can be checked after the run.
  std::vector<Collision> enters;
  int stays = 0;

 protected:
  void on_trigger_enter(GameObject& other) override { events.push_back("enter " + other.name); }
  void on_trigger_stay(GameObject&) override { ++stays; }
  void on_trigger_exit(GameObject& other) override { events.push_back("exit " + other.name); }
  void on_collision_enter(const Collision& c) override {
    // The collision names the other side by id, so it is looked up in the world to get its name.
    events.push_back("hit " + world().get(c.other).name);
    enters.push_back(c);
  }
  void on_collision_exit(const Collision& c) override { events.push_back("part " + world().get(c.other).name); }
};

TEST(PhysicsWorld, BodyFallsAndLandsOnTheGround) {
  World world;
  make_ground(world);
  GameObject& ball = make_ball(world, {0.0f, 5.0f, 0.0f});
  run_seconds(world, 0.5);
  EXPECT_LT(ball.position().y, 4.0f) << "gravity pulls the ball down";
  run_seconds(world, 3.0);
  // The ground's top is at y = 0, so a resting ball's centre sits one radius, 0.5 m, above it.
  EXPECT_NEAR(ball.position().y, 0.5f, 0.03f) << "rests on the ground's top";
  EXPECT_LT(glm::length(ball.get_component<RigidBody>()->velocity()), 0.05f);
}

TEST(PhysicsWorld, ThingsThatKeepABodyFromFalling) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the setup lambdas capture nothing.
    void (*setup)(RigidBody&);
  };
  const Case cases[] = {
      {"no gravity", [](RigidBody& rb) { rb.use_gravity = false; }},
      {"kinematic", [](RigidBody& rb) { rb.is_kinematic = true; }},
      {"frozen position", [](RigidBody& rb) { rb.constraints = RigidBody::kFreezePosition; }},
      {"frozen all", [](RigidBody& rb) { rb.constraints = RigidBody::kFreezeAll; }},
  };
  for (const Case& c : cases) {
    World world;
    GameObject& ball = make_ball(world, {0.0f, 5.0f, 0.0f});
    // The setting is written before the first tick, so the ball has had no step in which to fall.
    // There is no ground here: a ball that was not held would drop about 4.9 m in the second.
    c.setup(*ball.get_component<RigidBody>());
    run_seconds(world, 1.0);
    EXPECT_NEAR(ball.position().y, 5.0f, 1e-3f) << c.name;
  }
}

TEST(PhysicsWorld, TimeScaleZeroStopsTheStep) {
  World world;
  GameObject& ball = make_ball(world, {0.0f, 5.0f, 0.0f});
  world.time().time_scale = 0.0;
  run_seconds(world, 1.0);
  // Compared exactly: with time stopped the position must not change even by rounding.
  EXPECT_EQ(ball.position().y, 5.0f);
  world.time().time_scale = 1.0;
  run_seconds(world, 1.0);
  // One second of free fall covers about 4.9 m, which takes the ball from 5 to near 0.1.
  EXPECT_LT(ball.position().y, 1.0f);
}

TEST(PhysicsWorld, SwitchedOffColliderLetsTheBallThrough) {
  World world;
  GameObject& ground = make_ground(world);
  GameObject& ball = make_ball(world, {0.0f, 2.0f, 0.0f});
  run_seconds(world, 2.0);
  ASSERT_NEAR(ball.position().y, 0.5f, 0.03f);
  // The ball has come to rest by now, so losing its support must set it moving again. Falling
  // freely from 0.5 it would be near -4.4 after a second, well past the limit below.
  ground.get_component<Collider>()->set_enabled(false);
  run_seconds(world, 1.0);
  EXPECT_LT(ball.position().y, -1.0f);
}

TEST(PhysicsWorld, MovingTheObjectTeleportsTheBodyAndKeepsItsVelocity) {
  World world;
  GameObject& ball = make_ball(world, {0.0f, 0.0f, 0.0f});
  RigidBody& rb = *ball.get_component<RigidBody>();
  rb.use_gravity = false;
  rb.set_velocity({1.0f, 0.0f, 0.0f});
  run_seconds(world, 1.0);
  EXPECT_NEAR(ball.position().x, 1.0f, 0.02f);
  // No velocity is written after the jump. Reaching x = 51 a second later shows that the 1 m/s
  // from before was kept.
  rb.teleport({50.0f, 3.0f, 0.0f}, kQuatIdentity);
  run_seconds(world, 1.0);
  EXPECT_NEAR(ball.position().x, 51.0f, 0.02f);
  EXPECT_NEAR(ball.position().y, 3.0f, 1e-3f);
}

TEST(PhysicsWorld, KinematicBodyRidesOnItsParent) {
  World world;
  GameObject& truck = world.create("Truck");
  GameObject& car = world.create("Car", truck.id());
  car.set_local_position({0.0f, 1.0f, 0.0f});
  car.add_component<BoxCollider>();
  car.add_component<RigidBody>().is_kinematic = true;
  world.tick();
  // Just the parent is moved. The car's world place becomes (10, 1, 0), and the ray below must
  // find its body there after one tick.
  truck.set_position({10.0f, 0.0f, 0.0f});
  world.tick();
  PhysicsWorld& physics = world.system<PhysicsWorld>();
  auto hit = physics.raycast({10.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, car.id());
  // The car's centre is at y = 1 and its box reaches 0.5 m above that.
  EXPECT_NEAR(hit->point.y, 1.5f, 1e-3f);
  EXPECT_NEAR(car.position().x, 10.0f, 1e-5f) << "physics never moves a kinematic body";
}

TEST(PhysicsWorld, DestroyedBodyLeavesTheWorld) {
  World world;
  make_ground(world);
  GameObject& ball = make_ball(world, {0.0f, 2.0f, 0.0f});
  world.tick();
  PhysicsWorld& physics = world.system<PhysicsWorld>();
  // The ground has no RigidBody but still counts, so ground and ball make two.
  EXPECT_EQ(physics.body_count(), 2u);
  world.destroy(ball.id());
  world.tick();
  EXPECT_EQ(physics.body_count(), 1u);
  EXPECT_FALSE(physics.raycast({0.0f, 1.2f, 0.0f}, {0.0f, -1.0f, 0.0f}, 0.5f));
}

TEST(Contacts, TriggerReportsEnterAndExitOnceEach) {
  World world;
  GameObject& zone = world.create("Zone");
  zone.add_component<BoxCollider>().is_trigger = true;
  ContactLog& zone_log = zone.add_component<ContactLog>();
  // With a radius of 0.25 against a zone reaching 0.5 m each way, the ball touches from x = -0.75
  // to 0.75. In 4 s at 2 m/s it goes from -3 to about 5, clear on the far side.
  GameObject& ball = make_ball(world, {-3.0f, 0.0f, 0.0f}, 1.0f, 0.25f);
  ContactLog& ball_log = ball.add_component<ContactLog>();
  RigidBody& rb = *ball.get_component<RigidBody>();
  rb.use_gravity = false;
  rb.set_velocity({2.0f, 0.0f, 0.0f});
  run_seconds(world, 4.0);
  EXPECT_EQ(zone_log.events, (std::vector<std::string>{"enter Ball", "exit Ball"}));
  EXPECT_EQ(ball_log.events, (std::vector<std::string>{"enter Zone", "exit Zone"}));
  // 1.5 m of overlap at 2 m/s is about 45 steps.
  EXPECT_GT(zone_log.stays, 35);
  EXPECT_LT(zone_log.stays, 55);
  EXPECT_GT(ball.position().x, 4.0f) << "a trigger does not stop the body";
}

TEST(Contacts, CollisionReportsImpactSpeedPointAndMass) {
  World world;
  GameObject& ground = make_ground(world);
  ContactLog& ground_log = ground.add_component<ContactLog>();
  // The centre starts at 5.5 with a radius of 0.5, which leaves a 5 m drop. The impact speed is
  // then the square root of 98.1, about 9.9 m/s.
  GameObject& ball = make_ball(world, {0.0f, 5.5f, 0.0f}, 3.0f);
  ContactLog& ball_log = ball.add_component<ContactLog>();
  run_seconds(world, 2.0);
  ASSERT_EQ(ball_log.enters.size(), 1u) << "one enter for a ball that comes to rest";
  const Collision& hit = ball_log.enters[0];
  const float expected = std::sqrt(2.0f * 9.81f * 5.0f);   // falls 5 m before touching
  EXPECT_NEAR(hit.impact_speed(), expected, 0.3f);
  EXPECT_GT(hit.relative_velocity.y, 0.0f) << "other minus this: the ground rushes up";
  // A static piece reports mass 0, so code that uses other_mass must be ready for it.
  EXPECT_EQ(hit.other_mass, 0.0f);
  ASSERT_FALSE(hit.contacts.empty());
  EXPECT_NEAR(hit.contacts[0].point.y, 0.0f, 0.1f);
  EXPECT_GT(hit.contacts[0].normal.y, 0.9f) << "normal points at the ball";
  ASSERT_EQ(ground_log.enters.size(), 1u);
  EXPECT_FLOAT_EQ(ground_log.enters[0].other_mass, 3.0f);
  // Both sides log the same impact with opposite normals: up for the ball, down for the ground.
  EXPECT_LT(ground_log.enters[0].contacts[0].normal.y, -0.9f);

  // Thrown up at 8 m/s, the ball is still rising after 0.5 s, so the log gains one exit and no
  // second hit.
  ball.get_component<RigidBody>()->set_velocity({0.0f, 8.0f, 0.0f});
  run_seconds(world, 0.5);
  EXPECT_EQ(ball_log.events, (std::vector<std::string>{"hit Ground", "part Ground"}));
}

// The damage model judges where a car was hit on its own body, whatever way it faces.
TEST(Contacts, ContactPointsComeInEachSidesOwnFrame) {
  World world;
  GameObject& ground = make_ground(world);
  ContactLog& ground_log = ground.add_component<ContactLog>();
  // Dropped 3 m off the ground's centre, so that its world point and the ground's local point
  // differ in y and the ball's local point differs in x.
  GameObject& ball = make_ball(world, {3.0f, 2.5f, 0.0f});
  ball.set_euler_angles({0.0f, 0.0f, 90.0f});   // its own -x points down
  ContactLog& ball_log = ball.add_component<ContactLog>();
  run_seconds(world, 1.5);
  ASSERT_EQ(ball_log.enters.size(), 1u);
  const ContactPoint& on_ball = ball_log.enters[0].contacts.at(0);
  // The touch is 0.5 m below the centre in world axes. Turned 90 degrees about z, that is (-0.5,
  // 0) in the ball's own frame; an unturned offset would give (0, -0.5).
  EXPECT_NEAR(on_ball.local_point.x, -0.5f, 0.05f) << "the ball's underside, turned";
  EXPECT_NEAR(on_ball.local_point.y, 0.0f, 0.05f);
  const ContactPoint& on_ground = ground_log.enters.at(0).contacts.at(0);
  EXPECT_NEAR(on_ground.local_point.x, 3.0f, 0.05f);
  EXPECT_NEAR(on_ground.local_point.y, 0.5f, 0.05f) << "the top face of a box centred 0.5 m down";
}

TEST(RayCast, HonoursLayerMasksDistanceAndTriggers) {
  World world;
  // Walls are 1 m thick and centred on z, so the face met by a ray from the origin lies at z -
  // 0.5.
  auto wall = [&](const char* name, float z, int layer, bool trigger) -> GameObject& {
    GameObject& o = world.create(name);
    o.set_position({0.0f, 0.0f, z});
    o.set_layer(layer);
    BoxCollider& box = o.add_component<BoxCollider>();
    box.size = {4.0f, 4.0f, 1.0f};
    box.is_trigger = trigger;
    return o;
  };
  wall("Sensor", 2.0f, 0, true);
  wall("Near", 5.0f, 3, false);
  wall("Far", 10.0f, 5, false);
  world.tick();
  PhysicsWorld& physics = world.system<PhysicsWorld>();
  struct Case {
    int mask;
    float max_distance;
    bool triggers;
    const char* expect;   // nullptr: no hit
    float distance;
  };
  // Near at 5 is hit at 4.5. A mask of layer 5 alone sees past it to Far at 9.5, which a limit of
  // 9 then cuts off. Sensor stands in front of both but counts only when triggers are asked for,
  // as the first and last rows show.
  const Case cases[] = {
      {kAllLayers, 100.0f, false, "Near", 4.5f},
      {1 << 5, 100.0f, false, "Far", 9.5f},
      {1 << 5, 9.0f, false, nullptr, 0.0f},
      {1 << 7, 100.0f, false, nullptr, 0.0f},
      {kAllLayers, 100.0f, true, "Sensor", 1.5f},
  };
  for (const Case& c : cases) {
    auto hit = physics.raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, c.max_distance, c.mask, c.triggers);
    if (!c.expect) {
      EXPECT_FALSE(hit) << "mask " << c.mask << " max " << c.max_distance;
      continue;
    }
    ASSERT_TRUE(hit) << c.expect;
    EXPECT_EQ(world.get(hit->object).name, c.expect);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f) << c.expect;
    // The ray travels along +z and the normal of the face it meets points back at it.
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f) << c.expect;
  }
}

// A ray asked again is answered from before only while nothing it could meet changed.
TEST(RayCast, AskedAgainSeesEveryChangeInBetween) {
  World world;
  PhysicsWorld& physics = world.system<PhysicsWorld>();
  make_ground(world);
  GameObject& crate = world.create("Crate");
  crate.set_position({0.0f, 1.0f, 0.0f});
  crate.add_component<BoxCollider>().size = {2.0f, 2.0f, 2.0f};
  world.tick();
  // All layers but 3, so putting the crate on layer 3 hides it without moving it.
  const int skip_layer_3 = ~(1 << 3);
  // The arguments are the same at each call; that is what makes it the same ray asked again.
  auto down = [&] { return physics.raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 100.0f, skip_layer_3); };
  auto name_below = [&]() -> std::string {
    const auto hit = down();
    return hit ? world.get(hit->object).name : "miss";
  };
  ASSERT_EQ(name_below(), "Crate");
  // Counts the rays that were really searched for. If it stays equal across the next query, the
  // answer came from the earlier one.
  const std::uint64_t searched = physics.rays_searched();
  world.tick();
  EXPECT_EQ(name_below(), "Crate");
  EXPECT_EQ(physics.rays_searched(), searched) << "nothing changed: answered as before";

  struct Step {
    const char* change;
    std::function<void()> apply;
    const char* below;
  };
  // Filled by one step and used by a later one, so the lambdas capture it by reference.
  GameObject* ball = nullptr;
  // The order matters, as each step starts from what the one before left. The crate stays switched
  // off after its step, which is why the ray finds the ground once the ball is gone.
  const Step steps[] = {
      {"crate moved away", [&] { crate.set_position({30.0f, 1.0f, 0.0f}); }, "Ground"},
      {"crate moved back", [&] { crate.set_position({0.0f, 1.0f, 0.0f}); }, "Crate"},
      {"crate on a masked layer", [&] { crate.set_layer(3); }, "Ground"},
      {"crate back on layer 0", [&] { crate.set_layer(0); }, "Crate"},
      {"crate switched off", [&] { crate.get_component<BoxCollider>()->set_enabled(false); }, "Ground"},
      {"ball dropped in", [&] { ball = &make_ball(world, {0.0f, 5.0f, 0.0f}); }, "Ball"},
      {"ball destroyed", [&] { world.destroy(ball->id()); }, "Ground"},
  };
  for (const Step& step : steps) {
    step.apply();
    // Each change is followed by a tick before the ray is asked again.
    world.tick();
    EXPECT_EQ(name_below(), step.below) << step.change;
  }

  // A falling body moves every step: each answer is new.
  GameObject& falling = make_ball(world, {0.0f, 5.0f, 0.0f});
  world.tick();
  const float first = down()->distance;
  world.tick();
  EXPECT_EQ(world.get(down()->object).name, "Ball");
  // The ball's top starts at y = 5.5, 4.5 m below the ray's start, and the distance must grow with
  // each step of the fall. A repeated old answer would give the same distance twice.
  EXPECT_GT(down()->distance, first) << "the ball fell: " << falling.position().y;
}

TEST(RayCast, HitsTheChildColliderOfACompoundBody) {
  World world;
  GameObject& car = world.create("Car");
  // Gravity is off so that the tick before the ray does not shift the car.
  car.add_component<RigidBody>().use_gravity = false;
  GameObject& bumper = world.create("Bumper", car.id());
  bumper.set_local_position({0.0f, 0.0f, 2.0f});
  bumper.set_layer(4);
  bumper.add_component<BoxCollider>();
  car.add_component<BoxCollider>();
  world.tick();
  // The mask holds layer 4 alone, so the car's own box must be passed over although it belongs to
  // the same body. The bumper's face is at z = 2.5, which is 7.5 from the start at 10.
  auto hit = world.system<PhysicsWorld>().raycast({0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, -1.0f}, 100.0f, 1 << 4);
  ASSERT_TRUE(hit);
  // The object is the child that owns the collider, while the body is the parent that carries the
  // RigidBody.
  EXPECT_EQ(hit->object, bumper.id());
  EXPECT_EQ(hit->body, car.id());
  EXPECT_NEAR(hit->distance, 7.5f, 1e-3f);
}

}  // namespace
}  // namespace dealership
