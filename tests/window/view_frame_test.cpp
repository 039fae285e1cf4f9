#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "app/window/quality_levels.h"
#include "app/window/view_frame.h"

namespace dealership {
namespace {

DrawShape box_at(Vec3 at, Vec3 size = {1, 1, 1}) {
  return DrawShape{ShapeKind::Box, glm::scale(glm::translate(Mat4(1.0f), at), size), {1, 0, 0, 1}};
}

// Shapes 10, 120 and 200 m off, one 1 km off, and a long wall whose centre is far but
// whose end comes near: the draw distance counts to a shape's nearest reach.
SceneDrawing spread_scene() {
  SceneDrawing scene;
  for (float z : {10.0f, 120.0f, 200.0f, 1000.0f}) scene.shapes.push_back(box_at({0, 0, z}));
  scene.shapes.push_back(box_at({0, 0, 300}, {2, 2, 500}));
  return scene;
}

TEST(ViewFrame, EachQualityLevelDrawsLessFarAwayAndFewerParticles) {
  SceneLight rainy;
  rainy.rain = 0.8f;
  rainy.snow = 0.4f;
  struct Case {
    int level;
    std::size_t shapes;    // the ground plane included
    float fog_at_most;     // metres
    float rain, snow;
  } cases[] = {
      {0, 1 + 2, 90, 0, 0},              // LOW: the near box and the long wall
      {1, 1 + 3, 160, 0.4f, 0.2f},       // MEDIUM: also the box at 120 m
      {2, 1 + 5, 220, 0.8f, 0.4f},       // HIGH: everything, the sky's own fog
      {-3, 1 + 2, 90, 0, 0},             // out of range: the nearest level
      {9, 1 + 5, 220, 0.8f, 0.4f},
  };
  for (const Case& c : cases) {
    const ViewFrame frame = view_frame(spread_scene(), rainy, Vec3(0, 2, 0), c.level);
    EXPECT_TRUE(frame.has_world) << c.level;
    EXPECT_EQ(frame.shapes.size(), c.shapes) << c.level;
    EXPECT_LE(frame.light.fog_distance, c.fog_at_most) << c.level;
    EXPECT_FLOAT_EQ(frame.light.rain, c.rain) << c.level;
    EXPECT_FLOAT_EQ(frame.light.snow, c.snow) << c.level;
    // The ground plane spans the town: it is never cut, even at LOW.
    EXPECT_GT(glm::length(Vec3(frame.shapes.front().transform[0])), 500.0f) << c.level;
  }
}

// The plane only fills in where the scene has no ground of its own: under a town-wide
// ground piece it would be shaded a second time under every pixel.
TEST(ViewFrame, TheGroundPlaneIsLeftOutWhereTheScenesOwnGroundCoversIt) {
  const auto ground = [](Vec3 centre, float side, Surface surface = Surface::Grass) {
    DrawShape shape = box_at(centre, {side, 1, side});
    shape.surface = surface;
    return shape;
  };
  struct Case {
    const char* what;
    DrawShape piece;
    Vec3 eye;
    bool plane;
  } cases[] = {
      {"a town-wide ground, its top at 0", ground({0, -0.5f, 40}, 800), {10, 2, 50}, false},
      {"the same ground, the eye near its edge", ground({0, -0.5f, 40}, 800), {300, 2, 40}, true},
      {"a ground smaller than the plane", ground({0, -0.5f, 0}, 200), {0, 2, 0}, true},
      {"a ground deep under the town", ground({0, -40, 0}, 2000), {0, 2, 0}, true},
      {"a wide roof, not ground", ground({0, 10, 0}, 2000, Surface::Roof), {0, 2, 0}, true},
  };
  for (const Case& c : cases) {
    SceneDrawing scene;
    scene.shapes.push_back(c.piece);
    const ViewFrame frame = view_frame(scene, SceneLight{}, c.eye, 2);
    EXPECT_EQ(frame.shapes.size(), c.plane ? 2u : 1u) << c.what;
  }
}

TEST(ViewFrame, AScreenWithNoThingsDrawsOnlyTheBackdrop) {
  SceneLight snowy;
  snowy.snow = 1.0f;
  const ViewFrame frame = view_frame(SceneDrawing{}, snowy, Vec3(0, 2, 0), 2);
  EXPECT_FALSE(frame.has_world);
  EXPECT_TRUE(frame.shapes.empty());   // no ground plane under the menu
  EXPECT_EQ(frame.light.sky_color, kBackdropColor);
  EXPECT_EQ(frame.light.snow, 0.0f);
}

// Each level up costs more per pixel: a larger view, shadows, then soft ones.
TEST(QualityLevels, EachLevelDrawsMorePixelsAndRicherShadowsThanTheOneBelow) {
  const QualityDef low = quality_def(0), medium = quality_def(1), high = quality_def(2);
  EXPECT_LT(low.render_scale, medium.render_scale);
  EXPECT_LE(medium.render_scale, high.render_scale);
  EXPECT_EQ(high.render_scale, 1.0f);
  EXPECT_EQ(low.shadow_resolution, 0) << "LOW draws no shadows";
  EXPECT_GT(medium.shadow_resolution, 0);
  EXPECT_GE(high.shadow_resolution, medium.shadow_resolution);
  EXPECT_GT(high.shadow_taps, medium.shadow_taps) << "only HIGH has soft edges";
  EXPECT_EQ(low.textures, TextureDetail::Plain);
  EXPECT_EQ(high.textures, TextureDetail::Full);
  EXPECT_FALSE(low.pixel_light);
  EXPECT_TRUE(high.pixel_light);
}

// The level's scale is the base; the game's own (the low-memory handler's) multiplies it.
TEST(QualityLevels, TheGamesRenderScaleMultipliesTheLevelsAndRestoresIt) {
  struct Case {
    int level;
    float game;
    float view;
  } cases[] = {
      {2, 1.0f, 1.0f}, {2, 0.7f, 0.7f}, {0, 1.0f, 0.5f}, {0, 0.7f, 0.35f},
      {0, 0.1f, 0.25f},            // never below a quarter
      {1, std::nanf(""), 0.75f},   // not a number: the level's own
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(view_scale(quality_def(c.level), c.game), c.view) << c.level << " " << c.game;
}

TEST(RenderSize, TheViewIsTheWindowTimesTheScaleClampedAndNeverEmpty) {
  struct Case {
    PixelSize window;
    float scale;
    PixelSize drawn;
  } cases[] = {
      {{1280, 720}, 1.0f, {1280, 720}},
      {{1280, 720}, 0.7f, {896, 504}},   // the slow-frame handler's share
      {{1280, 720}, 0.5f, {640, 360}},
      {{1280, 720}, 0.1f, {320, 180}},   // below 0.25: a quarter
      {{1280, 720}, 3.0f, {1280, 720}},  // above 1: full size
      {{1280, 720}, std::nanf(""), {1280, 720}},
      {{1, 1}, 0.25f, {1, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(render_size(c.window, c.scale), c.drawn) << c.scale;
}

// A view that doubles (or triples) exactly onto the window is copied, not blended.
TEST(RenderSize, OnlyAWholeStretchOnBothSidesCopiesPixels) {
  struct Case {
    PixelSize view, window;
    bool whole;
  } cases[] = {
      {{640, 360}, {1280, 720}, true},   // LOW's half
      {{1280, 720}, {1280, 720}, true},
      {{427, 240}, {1281, 720}, true},
      {{896, 504}, {1280, 720}, false},  // the slow-frame handler's 0.7
      {{640, 361}, {1280, 720}, false},  // rounded on one side only
      {{640, 240}, {1280, 720}, false},  // twice across, three times down
      {{0, 0}, {1280, 720}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stretches_by_whole_pixels(c.view, c.window), c.whole) << c.view.width << "x" << c.view.height;
  }
}

}  // namespace
}  // namespace dealership
