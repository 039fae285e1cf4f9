// The frame's shapes put in the order the renderer draws them: one batch per model
// (and, for unit primitives, per surface), each batch's shapes nearest first, and only
// the shapes the pass can see.
//
// Offers: batch_shapes() for the view and batch_shadow_casters() for the sun's depth
// map. Upright things come before flat ground pieces, and the ground plane last, so on
// software GL the depth test skips shading what lies behind (the frame's main cost).
// A shape whose bounding sphere lies wholly outside the pass's volume (the camera's
// frustum, the shadow map's box) is left out: on software GL every vertex sent costs
// the main thread, seen or not. Shadow casters are the shapes whose surface casts a
// shadow. The view draws far shapes with their plainer models (level_of_detail.h).
// count_draws() says what a pass asks of GL.
// Does not offer: GL (gl_renderer.cpp uploads the instances in this order).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/window/scene_shapes.h"

namespace dealership {

struct DrawBatch {
  ModelId model = kNoModel;          // an index into models()
  Surface surface = Surface::Count;  // a unit primitive's surface; Count: each part's own
  std::uint32_t first = 0;           // into BatchedShapes::order
  std::uint32_t count = 0;
};

// A shape on its way into a batch, and a batch being ordered (batch_shapes' working
// space, kept in BatchedShapes so that a warm frame allocates nothing).
struct BatchEntry {
  ModelId model;
  Surface surface;
  float distance;   // metres: the order within the batch
  float reach;      // metres: the world sphere's radius
  std::uint32_t index;
  bool drawn;       // false: it orders its batch but is not sent
};
struct BatchSpan {
  DrawBatch batch;
  bool flat;
  float nearest, largest;
};

struct BatchedShapes {
  std::vector<std::uint32_t> order;  // indices into the shapes, batch after batch
  std::vector<DrawBatch> batches;
  std::vector<BatchEntry> entries;   // working space
  std::vector<BatchSpan> spans;      // working space
  // Nothing to draw; the memory stays for the next frame.
  void clear() {
    order.clear();
    batches.clear();
  }
};

// What a pass asks of GL: draw calls (the view: one per model part of a batch; the depth
// map: one per batch), instances,
// vertices shaded (a part's vertices once per instance) and triangles.
struct DrawCounts {
  std::size_t draws = 0, instances = 0, vertices = 0, triangles = 0;
  DrawCounts& operator+=(const DrawCounts& o) {
    draws += o.draws, instances += o.instances, vertices += o.vertices, triangles += o.triangles;
    return *this;
  }
};
// The counts of drawing `batches`; `shadow`: only the parts that cast shadows.
DrawCounts count_draws(const BatchedShapes& batches, bool shadow);

// The surface of every primitive batch of the depth map, which casts shadows: depth
// needs no surface, so a unit model's casting shapes are one batch.
inline constexpr Surface kCastingPrimitive = Surface::Plain;

// The model a shape draws: its own, or the unit primitive of its kind.
ModelId shape_model(const DrawShape& shape);
// The shapes seen through `view_proj` (world to clip space), batched for the view from
// `eye`. `out` is reused frame to frame.
void batch_shapes(const std::vector<DrawShape>& shapes, Vec3 eye, const Mat4& view_proj, BatchedShapes& out);
// The view the shadows fall into: a caster whose shadow cannot reach it is not drawn
// into the map (on software GL each one costs the main thread its vertices).
struct ShadowedView {
  Mat4 view_proj{1.0f};        // world to the view's clip space
  Vec3 sun_direction{0, -1, 0};   // where the light travels
};
// How far a caster's shadow is looked for: its sphere widened by the map's filtered
// edge, swept along the sun down to below the lowest ground that takes shadows.
inline constexpr float kShadowReachMargin = 1.0f;   // metres
inline constexpr float kLowestShadowedGround = -2.0f;   // metres, world height
// The shapes that cast shadows inside the sun map's box (`light_view_proj`: world to
// the map's clip space), nearest to `focus` first; with `view`, only those whose
// shadow may fall into it.
void batch_shadow_casters(const std::vector<DrawShape>& shapes, Vec3 focus, const Mat4& light_view_proj,
                          BatchedShapes& out, const std::optional<ShadowedView>& view = std::nullopt);

}  // namespace dealership
