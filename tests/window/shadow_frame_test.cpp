/*
 * Projects world points through the shadow frame's matrix to check that the surroundings of the
 * focus fit on the map, and that moving the focus shifts a fixed point by whole texels.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/window/shadow_frame.h"

namespace dealership {
namespace {

// Drops w without dividing, which gives map coordinates only while view_proj keeps w at 1, as an
// orthographic projection does.
Vec3 shadow_map_point(const ShadowFrame& frame, Vec3 world) { return Vec3(frame.view_proj * Vec4(world, 1.0f)); }

TEST(ShadowFrame, ThePlayerAndEverythingWithinHalfTheWidthAreOnTheMap) {
  const Vec3 suns[] = {{-0.4f, -1.0f, 0.3f}, {-1.0f, -0.15f, 0.35f}, {0, -1, 0}, {0.2f, -1.0f, -0.1f}};
  for (const Vec3 sun : suns) {
    const Vec3 focus{120, 1.5f, -40};
    const ShadowFrame frame = shadow_frame(focus, sun, 40.0f, 1024);
    EXPECT_NEAR(frame.texel_metres, 80.0f / 1024.0f, 1e-5f);
    // The farthest offset, (-25, 12, 25), is about 37.3 m long, so it fits the 40 m half width
    // however the sun turns the map's axes.
    for (const Vec3 off : {Vec3(0), Vec3(25, 0, 25), Vec3(-25, 12, 25), Vec3(25, 0, -25), Vec3(-25, -1, -25)}) {
      const Vec3 p = shadow_map_point(frame, focus + off);
      EXPECT_LE(std::abs(p.x), 1.0f) << sun.x << " " << off.x;
      EXPECT_LE(std::abs(p.y), 1.0f) << sun.x << " " << off.x;
      EXPECT_LE(std::abs(p.z), 1.0f) << sun.x << " " << off.x;
    }
    EXPECT_TRUE(std::isfinite(frame.view_proj[0][0])) << "a sun straight down has an up of its own";
  }
}

// A still thing keeps its place on the map in whole texels as the player walks, so its
// shadow's edge does not crawl.
TEST(ShadowFrame, TheMapMovesInWholeTexels) {
  const int resolution = 512;
  const Vec3 sun{-0.5f, -1.0f, 0.3f};
  const Vec3 post{3.3f, 2.0f, 7.9f};
  const ShadowFrame start = shadow_frame({0, 1.5f, 0}, sun, 30.0f, resolution);
  for (const Vec3 walk : {Vec3(0.01f, 0, 0), Vec3(0.3f, 0, -0.2f), Vec3(5.37f, 0, 2.11f), Vec3(-11, 0.4f, 0.05f)}) {
    const ShadowFrame moved = shadow_frame(Vec3(0, 1.5f, 0) + walk, sun, 30.0f, resolution);
    // Clip space spans 2 units across 512 texels, so multiplying by 256 turns the shift into
    // texels.
    const Vec3 shift = (shadow_map_point(moved, post) - shadow_map_point(start, post)) * (resolution / 2.0f);
    EXPECT_NEAR(shift.x, std::round(shift.x), 1e-2f) << walk.x;
    EXPECT_NEAR(shift.y, std::round(shift.y), 1e-2f) << walk.x;
  }
}

}  // namespace
}  // namespace dealership
