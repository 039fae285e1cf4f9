#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/scene/world.h"

namespace dealership {
namespace {

TEST(Animator, StateProgressRunsFromZeroToOneOverTheClipAndRestartsWithANewState) {
  World world;
  Animator& anim = world.create("Ramp").add_component<Animator>();
  world.tick();   // started
  anim.play("Down");
  EXPECT_FLOAT_EQ(anim.state_progress(1.0), 0.0f);
  for (int i = 0; i < 30; ++i) world.tick(1.0 / 60.0);
  EXPECT_NEAR(anim.state_progress(1.0), 0.5f, 0.02f);
  EXPECT_NEAR(anim.state_progress(2.0), 0.25f, 0.02f);
  for (int i = 0; i < 60; ++i) world.tick(1.0 / 60.0);
  EXPECT_FLOAT_EQ(anim.state_progress(1.0), 1.0f);   // held at the end, never past it
  anim.play("Down");                                  // the same state: keeps running
  EXPECT_FLOAT_EQ(anim.state_progress(1.0), 1.0f);
  anim.play("Up");
  EXPECT_FLOAT_EQ(anim.state_progress(1.0), 0.0f);
  // A clip of no length (or a bad one) is already over.
  EXPECT_FLOAT_EQ(anim.state_progress(0.0), 1.0f);
  EXPECT_FLOAT_EQ(anim.state_progress(-1.0), 1.0f);
}

}  // namespace
}  // namespace dealership
