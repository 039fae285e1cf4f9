#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "app/window/ground_shadows.h"

namespace dealership {
namespace {

// Whether the ground point (x, z) lies in any of the triangles.
bool hull_covers(const std::vector<Vec3>& triangles, float x, float z) {
  const auto side = [](Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
  const Vec2 p(x, z);
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const Vec2 a(triangles[i].x, triangles[i].z), b(triangles[i + 1].x, triangles[i + 1].z),
        c(triangles[i + 2].x, triangles[i + 2].z);
    const float s0 = side(a, b, p), s1 = side(b, c, p), s2 = side(c, a, p);
    if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0)) return true;
  }
  return false;
}

// A 2 m box standing on the ground at the origin (a unit box's model space, scaled).
const Mat4 kStandingBox = glm::scale(glm::translate(Mat4(1.0f), Vec3(0, 1, 0)), Vec3(2.0f));
const ModelBox kUnitBox{Vec3(-0.5f), Vec3(0.5f)};

TEST(GroundShadows, AHullCoversTheGroundTheShadowFallsOnAndNoMore) {
  struct Case {
    const char* what;
    Vec3 sun;      // where the light travels
    Vec2 point;    // on the ground
    bool inside;
  } cases[] = {
      {"sun overhead: under the box", {0, -1, 0}, {0.9f, 0.9f}, true},
      {"sun overhead: just past the margin", {0, -1, 0}, {1.6f, 0}, false},
      {"sun overhead: nothing falls aside", {0, -1, 0}, {3, 0}, false},
      {"sun at 45 degrees: the far end of the shadow", {1, -1, 0}, {2.8f, 0}, true},
      {"sun at 45 degrees: beyond its top's reach", {1, -1, 0}, {3.6f, 0}, false},
      {"sun at 45 degrees: nothing on the sun's side", {1, -1, 0}, {-1.6f, 0}, false},
      {"sun at 45 degrees: nothing across it", {1, -1, 0}, {2, 1.6f}, false},
  };
  for (const Case& c : cases) {
    std::vector<Vec3> triangles;
    shadow_hull(kStandingBox, kUnitBox, c.sun, ShadowHullDef{}, triangles);
    ASSERT_FALSE(triangles.empty()) << c.what;
    EXPECT_EQ(hull_covers(triangles, c.point.x, c.point.y), c.inside) << c.what;
    for (const Vec3& p : triangles) EXPECT_FLOAT_EQ(p.y, ShadowHullDef{}.height) << c.what;
  }
}

TEST(GroundShadows, AHullIsFiniteAtSunsetAndNoneUnderTheGround) {
  std::vector<Vec3> setting;
  shadow_hull(kStandingBox, kUnitBox, Vec3(1, 0, 0), ShadowHullDef{}, setting);
  ASSERT_FALSE(setting.empty());
  const float longest = 2.0f / ShadowHullDef{}.least_rise + 2.0f;
  for (const Vec3& p : setting) EXPECT_LE(std::abs(p.x), longest);

  std::vector<Vec3> buried;
  shadow_hull(glm::translate(Mat4(1.0f), Vec3(0, -3, 0)), kUnitBox, Vec3(1, -1, 0), ShadowHullDef{}, buried);
  EXPECT_TRUE(buried.empty());
}

// What a shadow takes away is the sun's part of an upward face's light: most of it at
// noon, none when the sun is down or under the horizon.
TEST(GroundShadows, TheSunsShareOfTheGroundsLightFollowsTheSun) {
  SceneLight noon;
  noon.sun_direction = {0, -1, 0};
  const Vec3 high = ground_sun_share(noon);
  for (int i = 0; i < 3; ++i) {
    EXPECT_GT(high[i], 0.5f);
    EXPECT_LT(high[i], 1.0f);
  }
  SceneLight low = noon;
  low.sun_direction = {1, -0.2f, 0};
  EXPECT_LT(ground_sun_share(low).g, high.g);
  SceneLight night = noon;
  night.sun_strength = 0.0f;
  EXPECT_EQ(ground_sun_share(night), Vec3(0.0f));
  SceneLight under = noon;
  under.sun_direction = {0, 1, 0};
  EXPECT_EQ(ground_sun_share(under), Vec3(0.0f));
}

}  // namespace
}  // namespace dealership
