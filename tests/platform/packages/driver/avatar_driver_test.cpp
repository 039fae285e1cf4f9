/*
 * Checks that a driver component turns named pose targets into hand and foot goals with matching
 * IK weights on an animator. Targets are children of a car, so their goals move with it, while the
 * weights are brought up to date when the world ticks. The slot table is tested separately,
 * because lookups by name depend on each entry pointing at its own member.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/anim/animator.h"
#include "platform/packages/driver/avatar_driver.h"
#include "platform/scene/world.h"

namespace dealership {
namespace {

// A character with an animator and a driver, and a car with its pose targets.
struct Cockpit {
  World world;
  GameObject& character = world.create("Player");
  Animator& animator = character.add_component<Animator>();
  AvatarDriver& driver = character.add_component<AvatarDriver>();
  GameObject& car = world.create("Car");

  ObjectId target(const char* name, Vec3 at) {
    GameObject& t = world.create(name, car.id());
    t.set_local_position(at);
    return t.id();
  }
};

TEST(AvatarDriver, EverySlotHasItsOwnNameAndMember) {
  std::set<std::string_view> names;
  DriverPoseReferences refs;
  std::uint32_t n = 0;
  for (const DriverPoseSlot& s : driver_pose_slots()) {
    EXPECT_FALSE(s.name.empty());
    ASSERT_NE(s.member, nullptr) << "a slot left out of the table";
    names.insert(s.name);
    // Each slot gets a different index through its member pointer. If two slots shared a member,
    // the later write would replace the earlier one and the second pass would read the wrong
    // number.
    refs.*s.member = ObjectId{++n, 1};
  }
  EXPECT_EQ(names.size(), kDriverPoseSlotCount);
  n = 0;
  for (const DriverPoseSlot& s : driver_pose_slots()) EXPECT_EQ((refs.*s.member).index, ++n) << s.name << " shares a member";
  EXPECT_EQ(sizeof(DriverPoseReferences), kDriverPoseSlotCount * sizeof(ObjectId)) << "a field missing from the table";
}

TEST(AvatarDriver, SetsSlotsDrivesIkWeightsAndClearsAll) {
  Cockpit c;
  c.driver.references.targetLeftHandIk = c.target("LH", {-0.2f, 1.0f, 0.5f});
  ASSERT_TRUE(c.driver.set_slot("targetRightHandIK", c.target("RH", {0.2f, 1.0f, 0.5f})));
  ASSERT_TRUE(c.driver.set_slot("rhswtNE", c.target("Gate", {0.3f, 0.8f, 0.4f})));
  EXPECT_FALSE(c.driver.set_slot("noSuchSlot", c.car.id()));
  // One target was assigned directly and two by name, so both ways count, and the rejected name
  // adds nothing.
  EXPECT_EQ(c.driver.references_set(), 3);
  c.world.tick();
  EXPECT_EQ(c.animator.ik_weight("LeftHand"), 1.0f);
  EXPECT_EQ(c.animator.ik_weight("RightHand"), 1.0f);
  EXPECT_EQ(c.animator.ik_weight("LeftFoot"), 0.0f) << "no target, no weight";
  c.car.set_position({10.0f, 0.0f, 0.0f});
  ASSERT_TRUE(c.driver.goal_position("LeftHand"));
  // The target sits at x = -0.2 in the car, so moving the car to x = 10 gives 9.8. No tick lies
  // between, so the goal is worked out from the current transforms.
  EXPECT_EQ(*c.driver.goal_position("LeftHand"), Vec3(9.8f, 1.0f, 0.5f)) << "follows the car";
  EXPECT_FALSE(c.driver.goal_position("LeftFoot"));

  c.driver.set_enabled(false);
  // No tick runs before this check: disabling must drop the weight by itself.
  EXPECT_EQ(c.animator.ik_weight("RightHand"), 0.0f) << "off lets go of the wheel";
  c.driver.set_enabled(true);
  c.driver.clear_references();
  EXPECT_EQ(c.driver.references_set(), 0);
  EXPECT_EQ(c.driver.slot("rhswtNE"), ObjectId{});
  c.world.tick();
  EXPECT_EQ(c.animator.ik_weight("LeftHand"), 0.0f);

  // The car goes away with the targets: goals just go empty.
  c.driver.references.targetLeftHandIk = c.target("LH2", {});
  c.world.destroy(c.car.id());
  c.world.tick();   // gone at the end of this frame
  // The first tick completes the destruction, and the second lets the driver run with its target
  // already gone.
  c.world.tick();
  EXPECT_FALSE(c.driver.goal_position("LeftHand"));
  EXPECT_EQ(c.animator.ik_weight("LeftHand"), 0.0f);
}

}  // namespace
}  // namespace dealership
