// Static pieces share one Bullet object; each must still act as a piece of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/physics_fixture.h"

namespace dealership {
namespace {

using testing::make_ball;
using testing::run_seconds;

// Logs contacts under the other object's name, which tells apart pieces that share one Bullet
// object.
class PieceHitLog : public Component {
  DEALERSHIP_COMPONENT(PieceHitLog)
 public:
  std::vector<std::string> events;
  // One entry per enter, in step with the hits in events; a static piece gives 0.
  std::vector<float> masses;

 protected:
  void on_collision_enter(const Collision& c) override {
    events.push_back("hit " + world().get(c.other).name);
    masses.push_back(c.other_mass);
  }
  void on_collision_exit(const Collision& c) override { events.push_back("left " + world().get(c.other).name); }
};

// Makes a box with no RigidBody, which is what makes it a static piece. Size and friction are set
// before any tick.
GameObject& make_slab(World& world, const char* name, Vec3 at, Vec3 size, float friction = 0.6f) {
  GameObject& slab = world.create(name);
  slab.set_position(at);
  BoxCollider& box = slab.add_component<BoxCollider>();
  box.size = size;
  box.friction = friction;
  return slab;
}

TEST(StaticBatch, EachPieceABodySlidesOntoGetsItsOwnEnterAndExit) {
  World world;
  // The floors meet at x = 0 with level tops. Zero friction keeps the crate at 3 m/s.
  make_slab(world, "Floor A", {-5.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f}, 0.0f);
  make_slab(world, "Floor B", {5.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f}, 0.0f);
  GameObject& crate = world.create("Crate");
  crate.set_position({-2.0f, 0.5f, 0.0f});
  crate.add_component<BoxCollider>().size = {1.0f, 1.0f, 1.0f};
  crate.add_component<RigidBody>().set_velocity({3.0f, 0.0f, 0.0f});
  PieceHitLog& log = crate.add_component<PieceHitLog>();
  run_seconds(world, 2.0);
  // The crate is 1 m wide, so it touches B when its centre is at -0.5 and leaves A at 0.5. For
  // about a third of a second it stands on both, hence the hit on B before the exit from A.
  EXPECT_EQ(log.events, (std::vector<std::string>{"hit Floor A", "hit Floor B", "left Floor A"}));
  EXPECT_EQ(log.masses, (std::vector<float>{0.0f, 0.0f}));
}

TEST(StaticBatch, EachPieceKeepsItsOwnFriction) {
  World world;
  make_slab(world, "Rough", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 4.0f}, 1.0f);
  make_slab(world, "Ice", {0.0f, -0.5f, 10.0f}, {20.0f, 1.0f, 4.0f}, 0.0f);
  // Both crates start at the same x and speed, on strips that lie apart in z, so friction is the
  // one difference between the runs.
  auto slide = [&](float z) -> GameObject& {
    GameObject& crate = world.create("Crate");
    crate.set_position({-8.0f, 0.5f, z});
    crate.add_component<BoxCollider>().size = {1.0f, 1.0f, 1.0f};
    crate.add_component<RigidBody>().set_velocity({4.0f, 0.0f, 0.0f});
    return crate;
  };
  GameObject& rough = slide(0.0f);
  GameObject& ice = slide(10.0f);
  run_seconds(world, 1.0);
  // The distance is speed squared over twice friction times gravity: 16 / (2 x 0.6 x 9.81) is
  // about 1.36 m, which ends near x = -6.64.
  EXPECT_LT(rough.position().x, -6.0f) << "friction 0.6 x 1 stops it within 1.4 m";
  EXPECT_NEAR(ice.position().x, -4.0f, 0.1f) << "no friction: 4 m in a second";
}

TEST(StaticBatch, PiecesDestroyedSwitchedOffOrMovedLeaveTheOthersInPlace) {
  World world;
  PhysicsWorld& physics = world.system<PhysicsWorld>();
  std::vector<GameObject*> crates;
  for (int i = 0; i < 4; ++i) {
    const std::string name = "Crate " + std::to_string(i);
    // Crates 2 m wide stand 10 m apart, so a ray straight down meets one at most.
    crates.push_back(&make_slab(world, name.c_str(), {10.0f * i, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}));
  }
  crates[3]->set_layer(3);
  world.tick();
  auto hit_at = [&](float x, int mask = kAllLayers) -> std::string {
    auto hit = physics.raycast({x, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 1e6f, mask);
    if (!hit) return "miss";
    // A static piece is its own body, so a hit must name the piece in both fields and not the
    // shared object.
    EXPECT_EQ(hit->body, hit->object);
    return world.get(hit->object).name;
  };
  world.destroy(crates[0]->id());   // the last piece takes its place in the batch
  // Destroying, switching off and moving all fall between the same two ticks, so one update has to
  // cope with the three together.
  crates[1]->get_component<BoxCollider>()->set_enabled(false);
  crates[2]->set_position({50.0f, 0.0f, 0.0f});
  world.tick();
  // The old places of all three must be empty, the moved crate must be found at 50, and the
  // untouched one at 30 must still answer under its own name and layer.
  EXPECT_EQ(hit_at(0.0f), "miss");
  EXPECT_EQ(hit_at(10.0f), "miss");
  EXPECT_EQ(hit_at(20.0f), "miss");
  EXPECT_EQ(hit_at(50.0f), "Crate 2");
  EXPECT_EQ(hit_at(30.0f), "Crate 3");
  EXPECT_EQ(hit_at(30.0f, ~(1 << 3)), "miss") << "layer masks per piece";

  // A real contact, not just a ray, must also name the right piece. The ball falls 0.5 m to the
  // crate's top at y = 1.
  GameObject& ball = make_ball(world, {30.0f, 2.0f, 0.0f});
  PieceHitLog& log = ball.add_component<PieceHitLog>();
  run_seconds(world, 1.0);
  EXPECT_EQ(log.events, (std::vector<std::string>{"hit Crate 3"}));
  EXPECT_NEAR(ball.position().y, 1.5f, 0.05f) << "rests on the crate that moved into slot 0";
}

}  // namespace
}  // namespace dealership
