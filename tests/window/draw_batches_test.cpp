#include <gtest/gtest.h>

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "app/window/draw_batches.h"
#include "app/window/level_of_detail.h"
#include "app/window/shadow_frame.h"

namespace dealership {
namespace {

DrawShape batch_shape(ShapeKind kind, Surface surface, Vec3 at, Vec3 size = Vec3(1)) {
  DrawShape s;
  s.kind = kind;
  s.surface = surface;
  s.transform = glm::scale(glm::translate(Mat4(1.0f), at), size);
  return s;
}

// A view from `eye` along +Z, 60 degrees high, 16:9, out to 500 m.
Mat4 batch_view(Vec3 eye) {
  return glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 500.0f) *
         glm::lookAt(eye, eye + Vec3(0, 0, 1), Vec3(0, 1, 0));
}

// The ground plane, a road, two walls, a tyre and a painted box; the eye at the origin.
std::vector<DrawShape> batch_street() {
  return {
      batch_shape(ShapeKind::Box, Surface::Grass, {0, -0.06f, 0}, {600, 0.1f, 600}),   // 0
      batch_shape(ShapeKind::Box, Surface::Facade, {0, 5, 30}, {10, 10, 10}),          // 1
      batch_shape(ShapeKind::Box, Surface::Asphalt, {0, 0, 10}, {8, 0.1f, 80}),        // 2
      batch_shape(ShapeKind::Box, Surface::Facade, {0, 5, 12}, {10, 10, 10}),          // 3
      batch_shape(ShapeKind::Cylinder, Surface::Rubber, {2, 0.3f, 5}),                 // 4
      batch_shape(ShapeKind::Box, Surface::Paint, {0, 1, 200}),                        // 5
  };
}

TEST(DrawBatches, OneBatchPerModelAndSurfaceNearestFirstGroundLast) {
  BatchedShapes out;
  batch_shapes(batch_street(), Vec3(0, 2, 0), batch_view(Vec3(0, 2, 0)), out);
  ASSERT_EQ(out.batches.size(), 5u);
  // Upright batches by their nearest shape, then the flat ground pieces, the plane last.
  const std::vector<std::uint32_t> order{4, 3, 1, 5, 2, 0};
  EXPECT_EQ(out.order, order);
  const DrawBatch& walls = out.batches[1];
  EXPECT_EQ(walls.surface, Surface::Facade);
  EXPECT_EQ(walls.model, find_model("box"));
  EXPECT_EQ(walls.count, 2u);
  EXPECT_EQ(out.batches.front().model, find_model("cylinder"));
  EXPECT_EQ(out.batches.back().surface, Surface::Grass);
}

TEST(DrawBatches, AModelsShapesShareOneBatchWhateverTheirSurface) {
  DrawShape a = batch_shape(ShapeKind::Box, Surface::Plain, {0, 0, 3}), b = batch_shape(ShapeKind::Box, Surface::Glass, {0, 0, 1});
  a.model = b.model = find_model("sphere");
  BatchedShapes out;
  batch_shapes({a, b}, Vec3(0), batch_view(Vec3(0)), out);
  ASSERT_EQ(out.batches.size(), 1u);
  EXPECT_EQ(out.batches[0].surface, Surface::Count) << "each part shades by its own surface";
  EXPECT_EQ(out.order, (std::vector<std::uint32_t>{1, 0}));
}

TEST(DrawBatches, ShadowCastersAreUprightThingsInsideTheMap) {
  BatchedShapes out;
  const ShadowFrame map = shadow_frame(Vec3(0, 1.5f, 0), Vec3(0, -1, 0), 28.0f, 1024);
  batch_shadow_casters(batch_street(), Vec3(0, 1.5f, 0), map.view_proj, out);
  // Not the grass or the road (they only take shadows), not the box 200 m off; the
  // wall whose centre is 30 m off reaches into the map by its edge.
  std::vector<std::uint32_t> got = out.order;
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<std::uint32_t>{1, 3, 4}));
}

// The map holds only casters whose shadow may fall into the view: one behind the eye
// under a sun from ahead drops its shadow out of sight; one just as far behind under a
// low sun from behind throws it ahead, into the view.
TEST(DrawBatches, ShadowCastersWhoseShadowCannotReachTheViewAreLeftOut) {
  const Vec3 eye(0, 2, 0);
  const std::vector<DrawShape> shapes{
      batch_shape(ShapeKind::Box, Surface::Facade, {0, 3, -12}, {2, 6, 2}),   // 0: behind the eye
      batch_shape(ShapeKind::Box, Surface::Facade, {0, 1, 10}),              // 1: ahead, in view
  };
  const struct {
    const char* sun;
    Vec3 direction;
    std::vector<std::uint32_t> kept;
  } cases[] = {
      {"high, from ahead", {0, -1, -0.3f}, {1}},
      {"low, from behind", {0, -0.3f, 1}, {0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sun);
    const ShadowFrame map = shadow_frame(eye, c.direction, 40.0f, 1024);
    BatchedShapes all, seen;
    batch_shadow_casters(shapes, eye, map.view_proj, all);
    batch_shadow_casters(shapes, eye, map.view_proj, seen, ShadowedView{batch_view(eye), c.direction});
    EXPECT_EQ(all.order.size(), 2u) << "both lie in the map";
    std::vector<std::uint32_t> got = seen.order;
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, c.kept);
  }
}

// Depth has no surface: boxes of every casting surface are one batch and one draw.
TEST(DrawBatches, ShadowCastersOfAModelShareOneBatchAndOneDraw) {
  std::vector<DrawShape> shapes = batch_street();
  shapes.push_back(batch_shape(ShapeKind::Box, Surface::Metal, {3, 1, 3}));
  DrawShape car = batch_shape(ShapeKind::Box, Surface::Plain, {-3, 0, 3});
  car.model = find_model("car_sedan");
  shapes.push_back(car);
  BatchedShapes out;
  const ShadowFrame map = shadow_frame(Vec3(0, 1.5f, 0), Vec3(0, -1, 0), 28.0f, 1024);
  batch_shadow_casters(shapes, Vec3(0, 1.5f, 0), map.view_proj, out);
  ASSERT_EQ(out.batches.size(), 3u) << "the boxes, the tyre, the car";
  const auto boxes = std::ranges::find(out.batches, find_model("box"), &DrawBatch::model);
  ASSERT_NE(boxes, out.batches.end());
  EXPECT_EQ(boxes->count, 3u) << "two facades and a metal box";
  ASSERT_GT(models()[find_model("car_sedan")].parts.size(), 1u);
  EXPECT_EQ(count_draws(out, true).draws, 3u) << "the car's parts in one draw";
}

// What lies outside the view is not sent, whatever the model's origin: a tree stands on
// its origin, so a tree whose foot is below the screen's edge still shows its crown.
TEST(DrawBatches, OnlyShapesThatReachIntoTheViewAreBatched) {
  const auto tree_at = [](Vec3 at) {
    DrawShape s = batch_shape(ShapeKind::Box, Surface::Plain, at);
    s.model = find_model("tree");
    return s;
  };
  const ModelSphere& tree = model_sphere(find_model("tree"));
  ASSERT_GT(tree.center.y, 1.0f) << "the crown stands above the origin";
  const Vec3 eye(0, 1.5f, 0);
  const float edge = std::tan(glm::radians(30.0f));   // the view's lower edge: 1 m down per this many ahead
  const std::vector<DrawShape> shapes{
      batch_shape(ShapeKind::Box, Surface::Facade, {0, 1.5f, -5}),     // 0: behind the eye
      batch_shape(ShapeKind::Box, Surface::Facade, {0, 1.5f, 5}),      // 1: ahead
      batch_shape(ShapeKind::Box, Surface::Facade, {20, 1.5f, 5}),     // 2: far to the right
      batch_shape(ShapeKind::Box, Surface::Facade, {5.8f, 1.5f, 5}),   // 3: its centre beyond the right
                                                                       //    border (5.13 m), its corner inside
      tree_at({0, 1.5f - 10.0f * edge - 1.0f, 10}),                    // 4: foot below the view, crown in it
      batch_shape(ShapeKind::Box, Surface::Facade, {0, 1.5f, 600}),    // 5: beyond the far plane
  };
  BatchedShapes out;
  batch_shapes(shapes, eye, batch_view(eye), out);
  std::vector<std::uint32_t> got = out.order;
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<std::uint32_t>{1, 3, 4}));
  const DrawCounts n = count_draws(out, false);
  EXPECT_EQ(n.instances, 3u);
  EXPECT_EQ(n.draws, 1u + models()[find_model("tree")].parts.size());
}

}  // namespace
}  // namespace dealership
