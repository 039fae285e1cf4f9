/*
 * Runs animators in a small world, tick by tick, and checks their state, their clock and whether
 * they still take part in the update walk. The count of components listed for the update phase
 * shows when an animator rests. Parameters and triggers are set between ticks, and their effect is
 * looked for after the next one.
 */
#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/scene/world.h"

namespace dealership {
namespace {

// Progress is the time in the state divided by the clip length, held within 0 and 1. Thirty ticks
// of 1/60 give 0.5 s, which is half of a 1 s clip and a quarter of a 2 s clip.
TEST(Animator, StateProgressRunsFromZeroToOneOverTheClipAndRestartsWithANewState) {
  World world;
  Animator& anim = world.create("Ramp").add_component<Animator>();
  world.tick();   // started
  anim.play("Down");
  EXPECT_FLOAT_EQ(anim.state_progress(1.0), 0.0f);
  for (int i = 0; i < 30; ++i) world.tick(1.0 / 60.0);
  // The tolerance of 0.02 leaves room for one frame, about 0.017 s, in when the state began to
  // count.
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

namespace dealership {
namespace {

// The animator rests off the update walk whenever no transition holds; a parameter,
// trigger or state change brings it back for one check at the next update.
TEST(Animator, TransitionsAreTakenAtTheNextUpdateWhileAnIdleAnimatorRestsOffTheWalk) {
  World world;
  Animator& anim = world.create("Door").add_component<Animator>();
  anim.add_transition({.from = "", .to = "Open", .parameter = "OpenDoor"});
  anim.add_transition({.from = "Open", .to = "Closed", .parameter = "Shut"});
  world.tick();
  world.tick();
  EXPECT_EQ(world.listed(kUpdatePhase), 0u) << "nothing holds: it rests";
  // Setting a parameter to a value that still meets no transition leaves the state as it was.
  anim.set_bool("OpenDoor", false);
  world.tick();
  EXPECT_EQ(anim.current_state(), "Idle");
  anim.set_bool("OpenDoor", true);
  EXPECT_EQ(world.listed(kUpdatePhase), 1u) << "a changed parameter wakes it";
  EXPECT_EQ(anim.current_state(), "Idle") << "taken at the update, not at the set";
  world.tick();
  EXPECT_EQ(anim.current_state(), "Open");
  // OpenDoor is still true here, yet the transition from Open to Closed is taken: the any-state
  // one leads to Open, where the animator already is.
  anim.set_trigger("Shut");
  world.tick();
  EXPECT_EQ(anim.current_state(), "Closed");
  EXPECT_FALSE(anim.trigger_set("Shut")) << "a trigger is used up by its transition";
  world.tick();
  EXPECT_EQ(anim.current_state(), "Open") << "OpenDoor still holds from any state";
  // OpenDoor stays true, so this rest also shows that an any-state transition into the current
  // state does not count as holding; otherwise the animator would stay on the walk.
  world.tick();
  world.tick();
  EXPECT_EQ(world.listed(kUpdatePhase), 0u);
}

// The state's time advances although the animator is off the update walk, so it cannot depend on
// being visited each frame.
TEST(Animator, StateTimeRunsWhileItRestsAndStandsWhileSwitchedOffOrHidden) {
  World world;
  GameObject& figure = world.create("Figure");
  Animator& anim = figure.add_component<Animator>();
  world.tick();
  anim.play("Walk");
  for (int i = 0; i < 30; ++i) world.tick();
  EXPECT_EQ(world.listed(kUpdatePhase), 0u);
  EXPECT_NEAR(anim.state_time(), 0.5, 1e-9);
  anim.set_enabled(false);
  for (int i = 0; i < 30; ++i) world.tick();
  EXPECT_NEAR(anim.state_time(), 0.5, 1e-9);
  anim.set_enabled(true);
  figure.set_active(false);
  for (int i = 0; i < 30; ++i) world.tick();
  figure.set_active(true);
  // Of the 105 ticks since play, the 30 switched off and the 30 hidden do not count: 45 ticks of
  // 1/60 s make 0.75 s.
  for (int i = 0; i < 15; ++i) world.tick();
  EXPECT_NEAR(anim.state_time(), 0.75, 1e-9);
  world.time().time_scale = 0.0;
  world.tick();
  EXPECT_NEAR(anim.state_time(), 0.75, 1e-9) << "game time stands, so does the state's";
}

}  // namespace
}  // namespace dealership
