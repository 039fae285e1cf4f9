#include "app/window/draw_batches.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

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

// The shape's model sphere in world space.
struct WorldSphere {
  Vec3 center;
  float radius;
};
WorldSphere world_sphere(const DrawShape& shape, ModelId model) {
  const ModelSphere& s = model_sphere(model);
  const Mat4& m = shape.transform;
  const float stretch = std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
  return {Vec3(m * Vec4(s.center, 1.0f)), s.radius * stretch};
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
    const std::uint32_t from = batch.first;
    batch.first = static_cast<std::uint32_t>(out.order.size());
    for (std::uint32_t k = 0; k < batch.count; ++k) out.order.push_back(entries[from + k].index);
    out.batches.push_back(batch);
  }
}

std::vector<ModelSphere> all_model_spheres() {
  std::vector<ModelSphere> out;
  for (const Model& model : models()) {
    Vec3 low(1e30f), high(-1e30f);
    for (const ModelPart& part : model.parts) {
      for (const ModelVertex& v : part.vertices) {
        low = glm::min(low, v.position);
        high = glm::max(high, v.position);
      }
    }
    ModelSphere s;
    if (low.x > high.x) {   // no vertices: a point
      out.push_back(s);
      continue;
    }
    s.center = 0.5f * (low + high);
    for (const ModelPart& part : model.parts) {
      for (const ModelVertex& v : part.vertices) s.radius = std::max(s.radius, glm::length(v.position - s.center));
    }
    out.push_back(s);
  }
  return out;
}

}  // namespace

const ModelSphere& model_sphere(ModelId model) {
  // The meshes never change once built: their spheres neither.
  static const std::vector<ModelSphere> spheres = all_model_spheres();
  static const ModelSphere none{};
  return model < spheres.size() ? spheres[model] : none;
}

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
    for (const ModelPart& part : all[batch.model].parts) {
      const Surface surface = batch.surface != Surface::Count ? batch.surface : part.surface;
      if (shadow && !surface_look(surface).casts_shadow) continue;
      ++n.draws;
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
    const WorldSphere sphere = world_sphere(s, key.model);
    if (!sphere_inside(planes, sphere.center, sphere.radius)) continue;
    out.entries.push_back({key.model, key.surface, glm::length(sphere.center - eye), sphere.radius, static_cast<std::uint32_t>(i)});
  }
  build_batches(out);
}

void batch_shadow_casters(const std::vector<DrawShape>& shapes, Vec3 focus, const Mat4& light_view_proj,
                          BatchedShapes& out) {
  out.entries.clear();
  const ClipPlanes planes = clip_planes(light_view_proj);
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    const DrawShape& s = shapes[i];
    const BatchKey key = key_of(s);
    if (key.surface != Surface::Count && !surface_look(key.surface).casts_shadow) continue;
    const WorldSphere sphere = world_sphere(s, key.model);
    if (!sphere_inside(planes, sphere.center, sphere.radius)) continue;
    const float ground = glm::length(Vec2(sphere.center.x - focus.x, sphere.center.z - focus.z));
    out.entries.push_back({key.model, key.surface, ground, sphere.radius, static_cast<std::uint32_t>(i)});
  }
  build_batches(out);
}

}  // namespace dealership
