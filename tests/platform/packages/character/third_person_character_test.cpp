/*
 * Drives a walking character through named inputs and analog axes in a simulated world and checks
 * where it ends up, which way it faces and whether it stands on the ground. Most tests start from
 * a Yard, whose constructor lets half a second pass so that the character is settled before input
 * arrives. Input is then held for a stretch of simulated time, and the position reached is
 * compared with speed times time. Headings come from the camera rig's yaw, so a test that needs a
 * direction turns the rig before it walks.
 */
#include <gtest/gtest.h>

#include "platform/packages/character/third_person_character.h"
#include "platform/physics/physics_fixture.h"

namespace dealership {
namespace {

using testing::run_seconds;

// Flat ground with the character at the origin, settled on its feet.
struct Yard {
  World world;
  GameObject& ground = testing::make_ground(world);
  // Members initialise in declaration order: the rig is looked up through walker.camera_rig and
  // dereferenced at once, so the walker has to stay above it and the world above both.
  ThirdPersonCharacter& walker = make_walking_character(world);
  GameObject& body = walker.object();
  CharacterCameraRig& rig = *world.component<CharacterCameraRig>(walker.camera_rig);

  Yard() { run_seconds(world, 0.5); }

  GameObject& block(Vec3 center, Vec3 size) {
    GameObject& b = world.create("Block");
    b.set_position(center);
    b.add_component<BoxCollider>().size = size;
    return b;
  }
  // Releases the input at the end but runs no further time, so the character may still be moving
  // on return. Tests that need it at rest run another half second.
  void hold(const char* input, double seconds) {
    world.set_input(input, true);
    run_seconds(world, seconds);
    world.set_input(input, false);
  }
};

TEST(ThirdPersonCharacter, WalksAndRunsRelativeToTheCameraHeading) {
  struct Case {
    const char* input;
    float yaw;          // camera rig heading, degrees
    bool run;
    Vec3 direction;     // expected world direction
    float speed;        // metres per second
  };
  // At yaw 90 the whole input frame turns with the rig: forward changes from +Z to +X, and left
  // from -X to +Z.
  const Case cases[] = {
      {"walk-forward", 0.0f, false, {0, 0, 1}, 1.8f},
      {"walk-back", 0.0f, false, {0, 0, -1}, 1.8f},
      {"walk-forward", 90.0f, false, {1, 0, 0}, 1.8f},
      {"walk-left", 90.0f, false, {0, 0, 1}, 1.8f},
      {"walk-right", 0.0f, true, {1, 0, 0}, 5.0f},
  };
  for (const Case& c : cases) {
    Yard y;
    y.rig.yaw = c.yaw;
    y.world.set_input("run", c.run);
    y.hold(c.input, 3.0);
    const Vec3 moved = y.body.position();
    SCOPED_TRACE(std::string(c.input) + " yaw " + std::to_string(c.yaw));
    // The ramp to full speed takes under 0.3 s, so three seconds cover nearly 3 s of it.
    EXPECT_NEAR(glm::dot(moved, c.direction), c.speed * 3.0f, c.speed * 0.12f);
    // Subtracting the part along the expected direction leaves only sideways and vertical drift,
    // which may be 5 cm at most.
    EXPECT_NEAR(glm::length(moved - c.direction * glm::dot(moved, c.direction)), 0.0f, 0.05f);
    EXPECT_NEAR(moved.y, 0.0f, 0.03f) << "stays on the ground";
    // A dot product of 0.99 allows the body to be about 8 degrees off.
    EXPECT_NEAR(glm::dot(y.body.forward(), c.direction), 1.0f, 0.01f) << "faces its way";
    run_seconds(y.world, 0.5);
    EXPECT_LT(glm::length(y.walker.object().get_component<RigidBody>()->velocity()), 0.05f) << "stops";
  }
}

TEST(ThirdPersonCharacter, AnalogAxesWalkToo) {
  Yard y;
  y.world.input().set_axis("move-y", 1.0f);
  y.world.input().set_axis("move-x", 1.0f);
  run_seconds(y.world, 2.0);
  const Vec3 p = y.body.position();
  EXPECT_NEAR(p.x, p.z, 0.05f);
  // Two seconds at 1.8 m/s give 3.6 m, about 2.55 m on each axis. Without limiting the combined
  // axes it would be about 5.1 m.
  EXPECT_NEAR(glm::length(Vec2(p.x, p.z)), 1.8f * 2.0f, 0.2f) << "the diagonal is not faster";
}

TEST(ThirdPersonCharacter, FallsOntoTheGround) {
  World world;
  testing::make_ground(world);
  ThirdPersonCharacter& walker = make_walking_character(world, {.position = {0.0f, 3.0f, 0.0f}});
  // At ordinary gravity 0.3 s of free fall is about 0.44 m, so the feet should be near 2.56 m and
  // still in the air.
  run_seconds(world, 0.3);
  EXPECT_FALSE(walker.is_grounded());
  EXPECT_LT(walker.object().position().y, 2.7f) << "gravity pulls";
  run_seconds(world, 1.5);
  EXPECT_TRUE(walker.is_grounded());
  EXPECT_NEAR(walker.object().position().y, 0.0f, 0.03f);
}

TEST(ThirdPersonCharacter, ClimbsAStepButNotAWall) {
  Yard step;
  step.block({0.0f, 0.125f, 5.0f}, {4.0f, 0.25f, 6.0f});   // 25 cm kerb from z = 2 to 8
  step.hold("walk-forward", 2.5);
  EXPECT_GT(step.body.position().z, 2.4f);
  EXPECT_NEAR(step.body.position().y, 0.25f, 0.03f) << "stands on the step";

  Yard wall;
  wall.block({0.0f, 1.0f, 2.25f}, {4.0f, 2.0f, 0.5f});     // face at z = 2
  wall.hold("walk-forward", 3.0);
  // The body's position is the capsule's centre line, so it halts one 0.3 m radius before the
  // face, at about z = 1.7. The lower bound below proves that it got as far as the wall.
  EXPECT_LT(wall.body.position().z, 2.0f - 0.3f + 0.02f) << "the capsule stops at the face";
  EXPECT_GT(wall.body.position().z, 1.5f);
  EXPECT_NEAR(wall.body.position().y, 0.0f, 0.03f) << "a wall is not a step";
}

TEST(ThirdPersonCharacter, WalksUpASlopeAndStandsOnIt) {
  Yard y;
  // 8 m long, 20 cm thick, rising towards +Z; its top meets the ground at z = 1.
  GameObject& ramp = y.block({0.0f, 1.274f, 4.793f}, {4.0f, 0.2f, 8.0f});
  // The negative angle lifts the +Z end. The low end drops 4 sin 20 = 1.368 m from the centre and
  // the top face adds 0.1 cos 20 = 0.094 m, so a centre height of 1.274 m puts the lower top edge
  // at y = 0.
  ramp.set_rotation(glm::angleAxis(glm::radians(-20.0f), Vec3(1, 0, 0)));
  y.hold("walk-forward", 3.5);
  run_seconds(y.world, 0.5);   // comes to a stop
  const Vec3 up_there = y.body.position();
  EXPECT_TRUE(y.walker.is_grounded());
  EXPECT_NEAR(y.walker.ground_normal().y, std::cos(glm::radians(20.0f)), 0.01f) << "on the ramp";
  EXPECT_GT(up_there.y, 1.5f) << "walked up the 20 degree ramp";
  run_seconds(y.world, 2.0);
  EXPECT_LT(glm::distance(y.body.position(), up_there), 0.05f) << "does not slide back";
}

TEST(ThirdPersonCharacter, SkipHookAndEnabledFlagStopTheWalking) {
  Yard y;
  bool driving = true;
  // The hook captures the local by reference, so clearing it later lifts the block without
  // assigning a new hook. It is cleared before the component is disabled, which leaves the enabled
  // flag as the only thing holding the character in the second walk.
  y.walker.skip_movement = [&] { return driving; };
  y.hold("walk-forward", 1.0);
  EXPECT_NEAR(y.body.position().z, 0.0f, 0.01f);
  driving = false;
  y.walker.set_enabled(false);
  y.hold("walk-forward", 1.0);
  EXPECT_NEAR(y.body.position().z, 0.0f, 0.01f);
  y.walker.set_enabled(true);
  y.hold("walk-forward", 1.0);
  EXPECT_GT(y.body.position().z, 1.5f);
}

TEST(CharacterCameraRig, FollowsTheCharacterAndTurnsWithLookX) {
  Yard y;
  EXPECT_EQ(y.body.tag, "Character");
  y.world.input().set_axis("look-x", 1.0f);
  run_seconds(y.world, 0.5);
  // The axis must return to zero before the walk, or the rig would go on turning and the heading
  // would not stay at 60 degrees.
  y.world.input().set_axis("look-x", 0.0f);
  EXPECT_NEAR(y.rig.yaw, 60.0f, 2.0f);
  y.hold("walk-forward", 1.0);
  GameObject& rig = y.rig.object();
  EXPECT_NEAR(glm::distance(rig.position(), y.body.position() + Vec3(0, 1.6f, 0)), 0.0f, 0.01f);
  GameObject* camera = rig.find_child("CharacterCamera");
  ASSERT_NE(camera, nullptr);
  EXPECT_NEAR(glm::distance(camera->position(), rig.position()), 4.0f, 0.01f);
  EXPECT_GT(glm::dot(y.body.position(), Vec3(std::sin(glm::radians(60.0f)), 0, std::cos(glm::radians(60.0f)))), 1.5f)
      << "walks along the turned heading";
}

}  // namespace
}  // namespace dealership
