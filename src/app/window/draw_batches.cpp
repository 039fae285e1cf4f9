#include "app/window/draw_batches.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

#include "app/window/level_of_detail.h"
#include "app/window/surface_looks.h"

namespace dealership {
namespace {

// What a batch is made of: the same model, and for primitives the same surface.
struct BatchKey {
  ModelId model;
  Surface surface;
  friend bool operator==(const BatchKey&, const BatchKey&) = default;
};

BatchKey key_of(const DrawShape& shape) {
  const bool primitive = shape.model == kNoModel;
  return {shape_model(shape), primitive ? shape.surface : Surface::Count};
}

// A primitive of a ground surface is drawn after the upright things.
bool is_flat(const BatchKey& key) {
  return key.surface != Surface::Count && !surface_look(key.surface).casts_shadow;
}

// The six planes of a clip volume (xyz inward normal, w offset), from its matrix.
using ClipPlanes = std::array<Vec4, 6>;
ClipPlanes clip_planes(const Mat4& m) {
  const auto row = [&m](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  const Vec4 w = row(3);
  ClipPlanes planes{w + row(0), w - row(0), w + row(1), w - row(1), w + row(2), w - row(2)};
  for (Vec4& p : planes) p /= std::max(glm::length(Vec3(p)), 1e-20f);
  return planes;
}

bool sphere_inside(const ClipPlanes& planes, Vec3 center, float radius) {
  for (const Vec4& p : planes) {
    if (glm::dot(Vec3(p), center) + p.w < -radius) return false;
  }
  return true;
}

// Whether the sphere swept by `sweep` (from its centre to the centre + sweep) reaches
// inside every plane: the distance to a plane changes linearly along the sweep.
bool swept_sphere_inside(const ClipPlanes& planes, Vec3 center, float radius, Vec3 sweep) {
  for (const Vec4& p : planes) {
    const float from = glm::dot(Vec3(p), center) + p.w;
    if (std::max(from, from + glm::dot(Vec3(p), sweep)) < -radius) return false;
  }
  return true;
}

// The way from a caster's centre to where its shadow lies lowest; a sun near the
// horizon throws it far.
Vec3 shadow_sweep(Vec3 center, Vec3 sun) {
  constexpr float kFarthest = 2000.0f;   // metres: past any view's far plane
  const float drop = center.y - kLowestShadowedGround;
  if (drop <= 0.0f) return Vec3(0.0f);
  return sun.y < -drop / kFarthest ? sun * (drop / -sun.y) : sun * kFarthest;
}

void build_batches(BatchedShapes& out) {
  std::vector<BatchEntry>& entries = out.entries;
  // Batches first by their nearest shape, flat ones after and the largest last.
  std::sort(entries.begin(), entries.end(), [](const BatchEntry& a, const BatchEntry& b) {
    return std::tie(a.model, a.surface, a.distance) < std::tie(b.model, b.surface, b.distance);
  });
  out.order.clear();
  out.batches.clear();
  std::vector<BatchSpan>& spans = out.spans;
  spans.clear();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const BatchEntry& e = entries[i];
    if (i == 0 || entries[i - 1].model != e.model || entries[i - 1].surface != e.surface) {
      spans.push_back({DrawBatch{e.model, e.surface, static_cast<std::uint32_t>(i), 0}, is_flat({e.model, e.surface}),
                       e.distance, 0.0f});
    }
    BatchSpan& span = spans.back();
    ++span.batch.count;
    span.largest = std::max(span.largest, e.reach);
  }
  std::stable_sort(spans.begin(), spans.end(), [](const BatchSpan& a, const BatchSpan& b) {
    if (a.flat != b.flat) return !a.flat;
    return a.flat ? a.largest < b.largest : a.nearest < b.nearest;
  });
  out.order.reserve(entries.size());
  for (const BatchSpan& span : spans) {
    DrawBatch batch = span.batch;
    batch.first = static_cast<std::uint32_t>(out.order.size());
    for (std::uint32_t k = 0; k < span.batch.count; ++k) {
      const BatchEntry& e = entries[span.batch.first + k];
      if (e.drawn) out.order.push_back(e.index);
    }
    batch.count = static_cast<std::uint32_t>(out.order.size()) - batch.first;
    if (batch.count > 0) out.batches.push_back(batch);
  }
}

}  // namespace

ModelId shape_model(const DrawShape& shape) {
  if (shape.model != kNoModel) return shape.model;
  static const std::array<ModelId, 3> kUnits{find_model("box"), find_model("cylinder"), find_model("sphere")};
  return kUnits[static_cast<std::size_t>(shape.kind)];
}

DrawCounts count_draws(const BatchedShapes& batches, bool shadow) {
  DrawCounts n;
  const std::vector<Model>& all = models();
  for (const DrawBatch& batch : batches.batches) {
    n.instances += batch.count;
    bool drawn = false;
    for (const ModelPart& part : all[batch.model].parts) {
      const Surface surface = batch.surface != Surface::Count ? batch.surface : part.surface;
      if (shadow && !surface_look(surface).casts_shadow) continue;
      // The view draws each part; the depth map a batch's casting parts at once.
      if (!shadow || !drawn) ++n.draws;
      drawn = true;
      n.vertices += part.vertices.size() * batch.count;
      n.triangles += part.indices.size() / 3 * batch.count;
    }
  }
  return n;
}

void batch_shapes(const std::vector<DrawShape>& shapes, Vec3 eye, const Mat4& view_proj, BatchedShapes& out) {
  out.entries.clear();
  const ClipPlanes planes = clip_planes(view_proj);
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    const DrawShape& s = shapes[i];
    const BatchKey key = key_of(s);
    const ModelSphere sphere = shape_sphere(s, key.model);
    if (!sphere_inside(planes, sphere.center, sphere.radius)) continue;
    const float distance = glm::length(sphere.center - eye);
    out.entries.push_back({detail_model(key.model, distance), key.surface, distance, sphere.radius,
                           static_cast<std::uint32_t>(i), true});
  }
  build_batches(out);
}

void batch_shadow_casters(const std::vector<DrawShape>& shapes, Vec3 focus, const Mat4& light_view_proj,
                          BatchedShapes& out, const std::optional<ShadowedView>& view) {
  out.entries.clear();
  const ClipPlanes planes = clip_planes(light_view_proj);
  const ClipPlanes seen = view ? clip_planes(view->view_proj) : ClipPlanes{};
  const Vec3 sun = view && glm::length(view->sun_direction) > 0.0f ? glm::normalize(view->sun_direction) : Vec3(0, -1, 0);
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    const DrawShape& s = shapes[i];
    const BatchKey key = key_of(s);
    if (key.surface != Surface::Count && !surface_look(key.surface).casts_shadow) continue;
    const ModelSphere sphere = shape_sphere(s, key.model);
    if (!sphere_inside(planes, sphere.center, sphere.radius)) continue;
    // Left out of the map, but still counted in its batch's place among the others:
    // the ground's hulls are laid in batch order, and where two overlap the first
    // decides the pixel.
    const bool reaches_view = !view || swept_sphere_inside(seen, sphere.center, sphere.radius + kShadowReachMargin,
                                                           shadow_sweep(sphere.center, sun));
    const float ground = glm::length(Vec2(sphere.center.x - focus.x, sphere.center.z - focus.z));
    // Depth has no surface: a primitive of any casting surface joins its model's batch.
    const Surface surface = key.surface == Surface::Count ? Surface::Count : kCastingPrimitive;
    out.entries.push_back({detail_model(key.model, glm::length(sphere.center - focus)), surface, ground,
                           sphere.radius, static_cast<std::uint32_t>(i), reaches_view});
  }
  build_batches(out);
}

}  // namespace dealership
