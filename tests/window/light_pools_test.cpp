#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "app/window/light_pools.h"

namespace dealership {
namespace {

DrawShape model_at(std::string_view model, Vec3 at, float yaw_degrees = 0.0f) {
  const Mat4 m = glm::rotate(glm::translate(Mat4(1.0f), at), glm::radians(yaw_degrees), Vec3(0, 1, 0));
  return DrawShape{ShapeKind::Box, m, {1, 1, 1, 1}, find_model(model)};
}

TEST(LightPools, LampsNearTheEyeLightTheGroundUnderTheirHeadsOnlyAtNight) {
  // A lamp turned to face -Z (its head over the road), one beyond reach in its far
  // model, a tree.
  const std::vector<DrawShape> shapes{model_at("street_lamp", {10, 0, 0}, 180), model_at("street_lamp_far", {200, 0, 0}),
                                      model_at("tree", {0, 0, 0})};
  struct Case {
    float lamps, reach;
    std::size_t pools;
  } cases[] = {
      {1.0f, 90, 1},     // night: the near lamp only
      {0.5f, 90, 1},     // dusk: fading in
      {0.0f, 90, 0},     // day: nothing at all
      {1.0f, 5, 0},      // a level that lays pools only this close
      {1.0f, 300, 2},
  };
  for (const Case& c : cases) {
    const std::vector<LightPool> pools = light_pools(shapes, {}, Vec3(0, 2, 0), c.lamps, c.reach);
    ASSERT_EQ(pools.size(), c.pools) << c.lamps << " " << c.reach;
    if (pools.empty()) continue;
    const LightPool& p = pools.front();
    EXPECT_EQ(p.shape, PoolShape::Round);
    // Under the head, which reaches out from the pole, just over the ground.
    EXPECT_NEAR(p.centre.x, 10.0f, 1e-4f);
    EXPECT_LT(p.centre.z, -0.5f);
    EXPECT_GT(p.centre.y, 0.12f);   // over the sidewalks' tops
    EXPECT_LT(p.centre.y, 0.3f);
  }
  // Brightness follows the night's share.
  const float dusk = light_pools(shapes, {}, Vec3(0), 0.5f, 90).front().color.r;
  const float night = light_pools(shapes, {}, Vec3(0), 1.0f, 90).front().color.r;
  EXPECT_NEAR(dusk, 0.5f * night, 1e-5f);
}

TEST(LightPools, ARunningCarThrowsItsBeamAheadWhereverItFaces) {
  const Mat4 east = glm::rotate(glm::translate(Mat4(1.0f), Vec3(5, 0.04f, 5)), glm::radians(90.0f), Vec3(0, 1, 0));
  const std::vector<LightPool> pools = light_pools({}, {east}, Vec3(0), 1.0f, 90);
  ASSERT_EQ(pools.size(), 1u);
  const LightPool& beam = pools.front();
  EXPECT_EQ(beam.shape, PoolShape::Beam);
  // +Z turned 90 degrees about +Y is +X: the beam lies ahead, starting past the nose.
  EXPECT_GT(glm::normalize(beam.along).x, 0.99f);
  EXPECT_GT(beam.centre.x - glm::length(beam.along), 6.5f);
  EXPECT_NEAR(beam.centre.z, 5.0f, 1e-4f);
  EXPECT_NEAR(glm::length(beam.across), 3.5f, 1e-4f);
  EXPECT_TRUE(light_pools({}, {east}, Vec3(0), 0.0f, 90).empty());   // by day the beams are off
}

}  // namespace
}  // namespace dealership
