/*
 * Checks the drawn figures from the choice of a pose to the shapes a scene yields. Poses are
 * measured in space: each part's model is placed by its transform, then the extents or one point
 * of a shin are compared. Gait needs a history, so its test feeds one FigureMotion frame by frame,
 * and each check there rests on the frames before it. The last test reads clothes and pose from a
 * World's tags and components.
 */
#include <gtest/gtest.h>

#include "app/window/figure_models.h"
#include "app/window/figure_motion.h"
#include "app/window/posed_shapes.h"
#include "mesh_bounds.h"
#include "platform/packages/driver/avatar_driver.h"
#include "platform/scene/world.h"

namespace dealership {
namespace {

using testing::bounds_of;
using testing::model_named;

// Adding both corners of each part's box to one running box gives the extent of the whole figure.
testing::Bounds posed_bounds(FigurePose pose, float cycle) {
  testing::Bounds all;
  for (const PosedPart& part : pose_figure(pose, cycle)) {
    const testing::Bounds b = bounds_of(model_named(part.model), Surface::Count, part.transform);
    all.add(b.lo);
    all.add(b.hi);
  }
  return all;
}

// The world-space middle of a lower leg (shin and shoe) in the pose.
Vec3 foot(FigurePose pose, float cycle, std::size_t leg) {
  // Relies on the order of pose_figure's parts: index 9 is the left shin and 10 the right. The
  // point lies 0.4 below the shin's own origin, with w = 1 so that the part's translation counts.
  const PosedPart shin = pose_figure(pose, cycle)[9 + leg];
  return Vec3(shin.transform * Vec4(0, -0.4f, 0, 1));
}

TEST(FigureModels, ThePoseFollowsTheFiguresState) {
  struct Case {
    float speed;
    bool seated, driving;
    FigurePose pose;
  };
  // Driving wins over sitting and sitting over speed, so 2 m/s on a seat is still Sit. The running
  // threshold itself already counts as Run.
  const Case cases[] = {
      {0.0f, false, false, FigurePose::Idle},  {0.1f, false, false, FigurePose::Idle},
      {1.5f, false, false, FigurePose::Walk},  {kFigureRunFrom, false, false, FigurePose::Run},
      {6.0f, false, false, FigurePose::Run},   {0.0f, true, false, FigurePose::Sit},
      {2.0f, true, false, FigurePose::Sit},    {20.0f, false, true, FigurePose::Drive},   // the car moves the seat
      {0.0f, true, true, FigurePose::Drive},
  };
  for (const Case& c : cases) EXPECT_EQ(pick_figure_pose(c.speed, c.seated, c.driving), c.pose) << c.speed;
}

TEST(FigureModels, StandingFiguresKeepTheirFeetOnTheGroundAndSwingTheirLegsWhenWalking) {
  for (FigurePose pose : {FigurePose::Idle, FigurePose::Walk}) {
    for (float cycle : {0.0f, 0.25f, 0.5f, 0.8f}) {
      const testing::Bounds b = posed_bounds(pose, cycle);
      EXPECT_NEAR(b.lo.y, 0.0f, 0.05f) << static_cast<int>(pose) << " at " << cycle;
      EXPECT_NEAR(b.hi.y, 1.82f, 0.08f) << static_cast<int>(pose);
      EXPECT_LT(b.hi.x - b.lo.x, 0.9f);
    }
  }
  // A quarter into the stride the left foot is ahead, three quarters in the right one.
  EXPECT_GT(foot(FigurePose::Walk, 0.25f, 0).z, foot(FigurePose::Walk, 0.25f, 1).z + 0.2f);
  EXPECT_LT(foot(FigurePose::Walk, 0.75f, 0).z, foot(FigurePose::Walk, 0.75f, 1).z - 0.2f);
  EXPECT_GT(std::abs(foot(FigurePose::Run, 0.25f, 0).z - foot(FigurePose::Run, 0.25f, 1).z),
            std::abs(foot(FigurePose::Walk, 0.25f, 0).z - foot(FigurePose::Walk, 0.25f, 1).z));
  // Seated, the knees reach forward at the seat's height and the feet rest below it.
  const testing::Bounds sit = posed_bounds(FigurePose::Sit, 0.0f);
  EXPECT_GT(sit.hi.z, 0.35f);
  EXPECT_LT(sit.lo.y, -0.35f);
}

TEST(FigureModels, GaitIsReadFromHowFarEachFigureWentAndForgottenWhenUnseen) {
  FigureMotion motion;
  const ObjectId a{1, 1}, b{2, 1};
  constexpr double dt = 1.0 / 60.0;
  // Frames 0 to 60 are 61 sightings but 60 steps, one second in all: a covers 1.5 m, so its cycle
  // should be 1.5 divided by the walking stride.
  for (int frame = 0; frame <= 60; ++frame) {
    const float t = static_cast<float>(frame * dt);
    const FigureSighting seen[] = {{a, {1.5f * t, 0, 0}, FigurePose::Walk}, {b, {4, 0, 4}, FigurePose::Idle}};
    motion.observe(seen, dt);
  }
  EXPECT_NEAR(motion.gait(a).speed, 1.5f, 0.05f);
  EXPECT_NEAR(motion.gait(a).cycle, 1.5f / figure_stride(FigurePose::Walk), 0.02f);
  EXPECT_NEAR(motion.gait(b).speed, 0.0f, 1e-6f);
  EXPECT_NEAR(motion.gait(b).cycle, 1.0f, 0.02f);   // idle: a second of breathing
  // A jump across the town (a scene load, a teleport) is no run.
  const FigureSighting jump[] = {{a, {300, 0, 0}, FigurePose::Walk}};
  // From x = 1.5 to 300 in 1/60 s would be about 17,900 m/s, which must not leak into the speed.
  motion.observe(jump, dt);
  EXPECT_LT(motion.gait(a).speed, 1.5f);
  EXPECT_EQ(motion.gait(b).speed, 0.0f);
  EXPECT_EQ(motion.gait(b).cycle, 0.0f);   // not seen in that frame: starts afresh
}

TEST(FigureModels, RolesWearTheirOwnClothesAndADriverSitsAtTheWheel) {
  World world;
  GameObject& player = world.create("Character");
  player.tag = "Character";
  world.create("Shopper").tag = "Customer";
  const SceneDrawing drawn = scene_drawing(world);
  // Figures come in creation order, kFigureParts shapes each, so index 0 and index kFigureParts
  // are the same shirt-coloured part on the player and the customer.
  ASSERT_EQ(drawn.shapes.size(), 2 * kFigureParts);
  EXPECT_EQ(drawn.shapes[0].color, figure_look(FigureRole::Player).shirt);
  EXPECT_EQ(drawn.shapes[kFigureParts].color, figure_look(FigureRole::Customer).shirt);
  EXPECT_NE(figure_look(FigureRole::Player).shirt, figure_look(FigureRole::Seller).shirt);
  EXPECT_NE(figure_look(FigureRole::Seller).shirt, figure_look(FigureRole::Customer).shirt);
  ASSERT_EQ(drawn.figures.size(), 2u);
  EXPECT_EQ(drawn.figures[0].pose, FigurePose::Idle);
  // The component alone changes the pose, without a tick, but the scene must be drawn again to
  // show it.
  player.add_component<AvatarDriver>();
  EXPECT_EQ(scene_drawing(world).figures[0].pose, FigurePose::Drive);
}

}  // namespace
}  // namespace dealership
