#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "app/window/primitive_meshes.h"

namespace dealership {
namespace {

// The 3D view culls back faces, so every triangle must wind counter-clockwise seen
// from outside: its face normal agrees with its vertex normals.
TEST(PrimitiveMeshes, EveryTriangleWindsCounterClockwiseFromOutside) {
  const std::pair<const char*, MeshData> meshes[] = {
      {"box", box_mesh()}, {"cylinder", cylinder_mesh(16)}, {"sphere", sphere_mesh(16, 10)}};
  for (const auto& [name, m] : meshes) {
    ASSERT_EQ(m.indices.size() % 3, 0u) << name;
    const auto pos = [&](unsigned i) { return glm::vec3(m.vertices[i * 6], m.vertices[i * 6 + 1], m.vertices[i * 6 + 2]); };
    const auto nrm = [&](unsigned i) { return glm::vec3(m.vertices[i * 6 + 3], m.vertices[i * 6 + 4], m.vertices[i * 6 + 5]); };
    int wrong = 0, degenerate = 0;
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
      const unsigned a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
      const glm::vec3 face = glm::cross(pos(b) - pos(a), pos(c) - pos(a));
      if (glm::length(face) < 1e-7f) {
        ++degenerate;   // the sphere's poles
        continue;
      }
      if (glm::dot(face, nrm(a) + nrm(b) + nrm(c)) <= 0.0f) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << name;
    EXPECT_LT(degenerate, static_cast<int>(m.indices.size() / 3)) << name;
  }
}

}  // namespace
}  // namespace dealership
