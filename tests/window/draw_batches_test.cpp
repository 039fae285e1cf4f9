#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "app/window/draw_batches.h"

namespace dealership {
namespace {

DrawShape batch_shape(ShapeKind kind, Surface surface, Vec3 at, Vec3 size = Vec3(1)) {
  DrawShape s;
  s.kind = kind;
  s.surface = surface;
  s.transform = glm::scale(glm::translate(Mat4(1.0f), at), size);
  return s;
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
  batch_shapes(batch_street(), Vec3(0, 2, 0), out);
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
  batch_shapes({a, b}, Vec3(0), out);
  ASSERT_EQ(out.batches.size(), 1u);
  EXPECT_EQ(out.batches[0].surface, Surface::Count) << "each part shades by its own surface";
  EXPECT_EQ(out.order, (std::vector<std::uint32_t>{1, 0}));
}

TEST(DrawBatches, ShadowCastersAreNearUprightThings) {
  BatchedShapes out;
  batch_shadow_casters(batch_street(), Vec3(0, 1.5f, 0), 60.0f, out);
  // Not the grass or the road (they only take shadows), not the box 200 m off; the
  // wall whose centre is 30 m off counts by its nearest edge.
  std::vector<std::uint32_t> got = out.order;
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<std::uint32_t>{1, 3, 4}));
}

}  // namespace
}  // namespace dealership
