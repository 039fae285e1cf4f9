// The frame's shapes put in the order the renderer draws them: one batch per model
// (and, for unit primitives, per surface), each batch's shapes nearest first.
//
// Offers: batch_shapes() for the view and batch_shadow_casters() for the sun's depth
// map. Upright things come before flat ground pieces, and the ground plane last, so on
// software GL the depth test skips shading what lies behind (the frame's main cost).
// Shadow casters are the shapes within reach of the map whose surface casts a shadow.
// Does not offer: GL (gl_renderer.cpp uploads the instances in this order).
#pragma once

#include <cstdint>
#include <vector>

#include "app/window/scene_shapes.h"

namespace dealership {

struct DrawBatch {
  ModelId model = kNoModel;          // an index into models()
  Surface surface = Surface::Count;  // a unit primitive's surface; Count: each part's own
  std::uint32_t first = 0;           // into BatchedShapes::order
  std::uint32_t count = 0;
};

struct BatchedShapes {
  std::vector<std::uint32_t> order;  // indices into the shapes, batch after batch
  std::vector<DrawBatch> batches;
};

// The model a shape draws: its own, or the unit primitive of its kind.
ModelId shape_model(const DrawShape& shape);
// Every shape, batched for the view seen from `eye`. `out` is reused frame to frame.
void batch_shapes(const std::vector<DrawShape>& shapes, Vec3 eye, BatchedShapes& out);
// The shapes that cast shadows within `reach` metres (ground distance) of `focus`.
void batch_shadow_casters(const std::vector<DrawShape>& shapes, Vec3 focus, float reach, BatchedShapes& out);

}  // namespace dealership
