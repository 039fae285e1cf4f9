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

// Half the diagonal of the unit primitive after the transform: a sphere holding it.
float reach_of(const Mat4& m) {
  const float x = glm::length(Vec3(m[0])), y = glm::length(Vec3(m[1])), z = glm::length(Vec3(m[2]));
  return 0.5f * std::sqrt(x * x + y * y + z * z);
}

// A primitive of a ground surface is drawn after the upright things.
bool is_flat(const BatchKey& key) {
  return key.surface != Surface::Count && !surface_look(key.surface).casts_shadow;
}

struct BatchEntry {
  BatchKey key;
  float distance;
  float reach;
  std::uint32_t index;
};

void build_batches(std::vector<BatchEntry>& entries, BatchedShapes& out) {
  // Batches first by their nearest shape, flat ones after and the largest last.
  std::sort(entries.begin(), entries.end(), [](const BatchEntry& a, const BatchEntry& b) {
    return std::tie(a.key.model, a.key.surface, a.distance) < std::tie(b.key.model, b.key.surface, b.distance);
  });
  out.order.clear();
  out.batches.clear();
  struct Span {
    DrawBatch batch;
    bool flat;
    float nearest, largest;
  };
  std::vector<Span> spans;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const BatchEntry& e = entries[i];
    if (i == 0 || !(entries[i - 1].key == e.key)) {
      spans.push_back({DrawBatch{e.key.model, e.key.surface, static_cast<std::uint32_t>(i), 0}, is_flat(e.key),
                       e.distance, 0.0f});
    }
    Span& span = spans.back();
    ++span.batch.count;
    span.largest = std::max(span.largest, e.reach);
  }
  std::stable_sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) {
    if (a.flat != b.flat) return !a.flat;
    return a.flat ? a.largest < b.largest : a.nearest < b.nearest;
  });
  out.order.reserve(entries.size());
  for (const Span& span : spans) {
    DrawBatch batch = span.batch;
    const std::uint32_t from = batch.first;
    batch.first = static_cast<std::uint32_t>(out.order.size());
    for (std::uint32_t k = 0; k < batch.count; ++k) out.order.push_back(entries[from + k].index);
    out.batches.push_back(batch);
  }
}

}  // namespace

ModelId shape_model(const DrawShape& shape) {
  if (shape.model != kNoModel) return shape.model;
  static const std::array<ModelId, 3> kUnits{find_model("box"), find_model("cylinder"), find_model("sphere")};
  return kUnits[static_cast<std::size_t>(shape.kind)];
}

void batch_shapes(const std::vector<DrawShape>& shapes, Vec3 eye, BatchedShapes& out) {
  std::vector<BatchEntry> entries;
  entries.reserve(shapes.size());
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    const DrawShape& s = shapes[i];
    entries.push_back({key_of(s), glm::length(Vec3(s.transform[3]) - eye), reach_of(s.transform),
                       static_cast<std::uint32_t>(i)});
  }
  build_batches(entries, out);
}

void batch_shadow_casters(const std::vector<DrawShape>& shapes, Vec3 focus, float reach, BatchedShapes& out) {
  std::vector<BatchEntry> entries;
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    const DrawShape& s = shapes[i];
    const BatchKey key = key_of(s);
    if (key.surface != Surface::Count && !surface_look(key.surface).casts_shadow) continue;
    const Vec3 at = Vec3(s.transform[3]);
    const float r = reach_of(s.transform);
    const float ground = glm::length(Vec2(at.x - focus.x, at.z - focus.z));
    if (ground - r > reach) continue;
    entries.push_back({key, ground, r, static_cast<std::uint32_t>(i)});
  }
  build_batches(entries, out);
}

}  // namespace dealership
