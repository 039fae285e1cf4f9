// The sun's shadows on the ground as the renderer draws them, read back from a hidden
// window: needs a display (CTest runs these under Xvfb as window.ground_shadows);
// without one they skip.
#include <gtest/gtest.h>

#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>

#include <array>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "app/window/gl_renderer.h"
#include "hidden_gl_window.h"

namespace dealership {
namespace {

constexpr int kSide = 256;

DrawShape box_of(Vec3 centre, Vec3 size, Surface surface) {
  return DrawShape{ShapeKind::Box, glm::scale(glm::translate(Mat4(1.0f), centre), size), {0.7f, 0.7f, 0.7f, 1},
                   kNoModel, surface};
}

class GroundShadowsDrawn : public testing::HiddenGlWindowTest {
 protected:
  void SetUp() override {
    open_window("ground shadows", kSide, kSide);
    if (IsSkipped() || HasFatalFailure()) return;
    renderer_ = std::make_unique<GlRenderer>();
    ASSERT_TRUE(renderer_->init("no-textures-here")) << renderer_->error();
  }
  void TearDown() override {
    renderer_.reset();
    HiddenGlWindowTest::TearDown();
  }

  // Draws the shapes on a wide ground at HIGH from above and behind, the sun low in
  // the west (its shadows fall towards +X), and reads the ground's colour at each point.
  template <std::size_t N>
  std::array<Vec3, N> ground_colours(std::vector<DrawShape> casters, const std::array<Vec3, N>& points) {
    std::vector<DrawShape> shapes{box_of({0, -0.5f, 0}, {100, 1, 100}, Surface::Grass)};
    shapes.insert(shapes.end(), casters.begin(), casters.end());
    const Mat4 mirror = glm::scale(Mat4(1.0f), Vec3(1, 1, -1));
    const Vec3 eye(2, 25, -10), focus(2, 0, 0);
    ViewCamera camera{glm::lookAt(Vec3(mirror * Vec4(eye, 1)), Vec3(mirror * Vec4(focus, 1)), Vec3(0, 1, 0)) * mirror,
                      glm::perspective(glm::radians(40.0f), 1.0f, 0.1f, 200.0f), eye, focus};
    SceneLight light;
    light.sun_direction = {1, -1, 0};
    renderer_->draw(shapes, camera, light, quality_def(2), {kSide, kSide}, 1.0f);
    std::array<Vec3, N> out{};
    for (std::size_t i = 0; i < N; ++i) {
      const Vec4 clip = camera.projection * camera.view * Vec4(points[i], 1.0f);
      const Vec2 ndc = Vec2(clip) / clip.w;
      const int x = static_cast<int>((ndc.x * 0.5f + 0.5f) * kSide), y = static_cast<int>((ndc.y * 0.5f + 0.5f) * kSide);
      std::array<std::uint8_t, 4> pixel{};
      glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
      out[i] = Vec3(pixel[0], pixel[1], pixel[2]) / 255.0f;
    }
    return out;
  }

  std::unique_ptr<GlRenderer> renderer_;
};

// A 4 m block's shadow reaches about 4 m east of it; the ground elsewhere keeps the sun.
TEST_F(GroundShadowsDrawn, TheGroundIsDarkInACastersShadowAndLitBesideIt) {
  const std::array points{Vec3(3, 0, 0), Vec3(-3, 0, 0), Vec3(3, 0, -4), Vec3(7, 0, 0)};
  const auto seen = ground_colours({box_of({0, 2, 0}, {2, 4, 2}, Surface::Plain)}, points);
  const auto bare = ground_colours({}, points);
  EXPECT_LT(seen[0].g, 0.6f * bare[0].g) << "in the shadow";
  for (std::size_t i = 1; i < points.size(); ++i) EXPECT_NEAR(seen[i].g, bare[i].g, 0.02f) << "lit point " << i;
}

// A small box standing in a big one's shadow: where both hulls lie over the shadow, the
// ground is as dark as in the shadow alone, not darkened twice.
TEST_F(GroundShadowsDrawn, OverlappingHullsDarkenAShadowOnce) {
  const std::array points{Vec3(4, 0, -0.95f), Vec3(2, 0, -0.5f)};
  const auto seen = ground_colours({box_of({0, 2, 0}, {2, 4, 4}, Surface::Plain),
                                    box_of({3.5f, 0.25f, 0}, {0.5f, 0.5f, 1.6f}, Surface::Plain)},
                                   points);
  EXPECT_NEAR(seen[0].g, seen[1].g, 0.03f);
}

}  // namespace
}  // namespace dealership
