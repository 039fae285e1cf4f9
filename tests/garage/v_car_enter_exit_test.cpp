#include <gtest/gtest.h>

#include "garage/v_car_enter_exit.h"
#include "platform/anim/animator.h"
#include "platform/scene/world.h"

namespace dealership {
namespace {

// The character's hand and foot weights are written only when they change, yet after
// every update they are what the targets and weights ask for, as if written each frame:
// another writer's weights (the avatar driver letting go) are put back.
TEST(VCarEnterExit, TheGoalWeightsFollowTheTargetsAndWinOverAnotherWriter) {
  World world;
  GameObject& character = world.create("Character");
  Animator& anim = character.add_component<Animator>();
  VCarEnterExit& v = character.add_component<VCarEnterExit>();
  v.animator = character.id();
  auto target = [&](const char* name) { return world.create(name).id(); };
  const ObjectId hand_r = target("rHand"), hand_l = target("lHand"), leg_r = target("rLeg"), leg_l = target("lLeg"),
                 knee_r = target("rKnee"), knee_l = target("lKnee");
  v.SetIKTransforms(hand_r, hand_l, leg_r, leg_l, knee_r, knee_l, 0.7f, 0.4f);
  world.tick();
  EXPECT_FLOAT_EQ(anim.ik_weight("RightHand"), 0.7f);
  EXPECT_FLOAT_EQ(anim.ik_weight("LeftFoot"), 0.7f);
  EXPECT_FLOAT_EQ(anim.ik_weight("LeftKnee"), 0.4f);

  anim.set_ik_weight("LeftHand", 0.0f);
  world.tick();
  EXPECT_FLOAT_EQ(anim.ik_weight("LeftHand"), 0.7f) << "another writer's weight is put back";

  world.destroy(knee_l);
  world.tick();
  world.tick();
  EXPECT_FLOAT_EQ(anim.ik_weight("RightKnee"), 0.0f) << "a knee target gone: no knee weights";

  v.allowRightHandIK = false;
  world.tick();
  EXPECT_FLOAT_EQ(anim.ik_weight("RightHand"), 0.0f);
  EXPECT_FLOAT_EQ(anim.ik_weight("LeftHand"), 0.7f);
}

}  // namespace
}  // namespace dealership
