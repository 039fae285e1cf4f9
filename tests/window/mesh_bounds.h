// Bounds of models and posed parts, for the window's mesh tests.
#pragma once

#include "app/window/model_mesh.h"

namespace dealership::testing {

struct Bounds {
  Vec3 lo{1e9f}, hi{-1e9f};
  void add(Vec3 p) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
};

// The bounds of the model's parts of `surface` (Surface::Count: all of them) through `placement`.
inline Bounds bounds_of(const Model& model, Surface surface = Surface::Count, const Mat4& placement = Mat4(1.0f)) {
  Bounds b;
  for (const ModelPart& part : model.parts) {
    if (surface != Surface::Count && part.surface != surface) continue;
    for (const ModelVertex& v : part.vertices) b.add(Vec3(placement * Vec4(v.position, 1.0f)));
  }
  return b;
}

// Throws for an unknown name, which fails the test that asked.
inline const Model& model_named(std::string_view name) { return models().at(find_model(name)); }

}  // namespace dealership::testing
