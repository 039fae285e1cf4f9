#include <gtest/gtest.h>

#include "app/window/ramp_pose.h"
#include "app/window/scene_shapes.h"
#include "platform/anim/animator.h"
#include "platform/scene/world.h"

namespace dealership {
namespace {

// The truck's platform as the tow scene builds it: an animator on "hydrolick".
struct RampFixture {
  World world;
  GameObject& platform = world.create("hydrolick");
  Animator& ramp = platform.add_component<Animator>();
  RampFixture() {
    ramp.default_state = "RampIdle";
    world.tick();
  }
  void play_for(const char* state, double seconds) {
    ramp.play(state);
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60.0) world.tick(1.0 / 60.0);
  }
  // The height of the drawn deck's middle: it lies ahead of the hinge, so it rises as
  // the front lifts.
  float bed_height() {
    const std::vector<DrawShape> shapes = scene_shapes(world);
    EXPECT_EQ(shapes.size(), 1u);
    return shapes.empty() ? 0.0f : (shapes[0].transform * Vec4(0, 0.55f, 2.0f, 1)).y;
  }
};

TEST(RampPose, TheRampLowersWhileTheCarRollsOnAndLiftsFlatBeforeTheDrive) {
  struct Step {
    const char* state;
    double seconds;
    float tilt;   // degrees
  };
  const Step steps[] = {
      {"RampIdle", 0.5, 0.0f},        // parked: flat
      {"hydrolick1", 0.5, -5.0f},     // half way down (eased, symmetric at the middle)
      {"hydrolick1", 0.5, -10.0f},    // down, and held there
      {"hydrolick1", 2.0, -10.0f},
      {"hydrolick1 0", 0.75, -5.0f},  // lifting
      {"hydrolick1 0", 0.75, 0.0f},   // flat when the truck drives off
      {"hydrolick1 0", 1.0, 0.0f},
  };
  RampFixture f;
  const float flat = f.bed_height();
  for (const Step& s : steps) {
    f.play_for(s.state, s.seconds);
    EXPECT_NEAR(ramp_tilt_degrees(f.ramp), s.tilt, 0.3f) << s.state;
  }
  // Drawn: the bed ahead of the hinge stands higher while the ramp is down.
  f.play_for("hydrolick1", 1.0);
  EXPECT_GT(f.bed_height(), flat + 0.2f);
  f.play_for("hydrolick1 0", 1.5);
  EXPECT_NEAR(f.bed_height(), flat, 1e-3f);
}

TEST(RampPose, AnUnknownStateOrAPlatformWithoutAnimatorLiesFlat) {
  RampFixture f;
  f.play_for("Broken", 1.0);
  EXPECT_FLOAT_EQ(ramp_tilt_degrees(f.ramp), 0.0f);
  World world;
  GameObject& bare = world.create("hydrolick");
  const Mat4 turn = ramp_turn(bare);
  EXPECT_EQ(turn, Mat4(1.0f));
  EXPECT_EQ(scene_shapes(world).size(), 1u);
}

}  // namespace
}  // namespace dealership
