#include "app/window/primitive_meshes.h"

#include <cmath>
#include <numbers>

namespace dealership {
namespace {

void vertex(MeshData& m, float x, float y, float z, float nx, float ny, float nz) {
  m.vertices.insert(m.vertices.end(), {x, y, z, nx, ny, nz});
}

unsigned vertex_count(const MeshData& m) { return static_cast<unsigned>(m.vertices.size() / 6); }

void quad(MeshData& m, unsigned a) { m.indices.insert(m.indices.end(), {a, a + 1, a + 2, a, a + 2, a + 3}); }

}  // namespace

MeshData box_mesh() {
  MeshData m;
  // Each face: normal n, and two axes u, v spanning it.
  const float faces[6][9] = {
      {1, 0, 0, 0, 1, 0, 0, 0, 1},  {-1, 0, 0, 0, 0, 1, 0, 1, 0}, {0, 1, 0, 0, 0, 1, 1, 0, 0},
      {0, -1, 0, 1, 0, 0, 0, 0, 1}, {0, 0, 1, 1, 0, 0, 0, 1, 0},  {0, 0, -1, 0, 1, 0, 1, 0, 0},
  };
  for (const auto& f : faces) {
    const unsigned base = vertex_count(m);
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& c : corners) {
      vertex(m, 0.5f * (f[0] + c[0] * f[3] + c[1] * f[6]), 0.5f * (f[1] + c[0] * f[4] + c[1] * f[7]),
             0.5f * (f[2] + c[0] * f[5] + c[1] * f[8]), f[0], f[1], f[2]);
    }
    quad(m, base);
  }
  return m;
}

MeshData cylinder_mesh(int segments) {
  MeshData m;
  const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(segments);
  for (int i = 0; i < segments; ++i) {  // side: one quad per segment
    const float a0 = step * static_cast<float>(i), a1 = step * static_cast<float>(i + 1);
    const unsigned base = vertex_count(m);
    const float c0 = std::cos(a0), s0 = std::sin(a0), c1 = std::cos(a1), s1 = std::sin(a1);
    // Counter-clockwise from outside: the angle runs from +X toward +Z.
    vertex(m, 0.5f * c0, -0.5f, 0.5f * s0, c0, 0, s0);
    vertex(m, 0.5f * c0, 0.5f, 0.5f * s0, c0, 0, s0);
    vertex(m, 0.5f * c1, 0.5f, 0.5f * s1, c1, 0, s1);
    vertex(m, 0.5f * c1, -0.5f, 0.5f * s1, c1, 0, s1);
    quad(m, base);
  }
  for (float y : {-0.5f, 0.5f}) {  // caps: a fan around a centre vertex
    const unsigned centre = vertex_count(m);
    vertex(m, 0, y, 0, 0, y * 2, 0);
    for (int i = 0; i <= segments; ++i) {
      const float a = step * static_cast<float>(i);
      vertex(m, 0.5f * std::cos(a), y, 0.5f * std::sin(a), 0, y * 2, 0);
    }
    for (int i = 0; i < segments; ++i) {
      const unsigned a = centre + 1 + i, b = centre + 2 + i;
      if (y > 0) m.indices.insert(m.indices.end(), {centre, b, a});
      else m.indices.insert(m.indices.end(), {centre, a, b});
    }
  }
  return m;
}

MeshData sphere_mesh(int segments, int rings) {
  MeshData m;
  for (int r = 0; r <= rings; ++r) {
    const float phi = std::numbers::pi_v<float> * static_cast<float>(r) / static_cast<float>(rings);
    for (int s = 0; s <= segments; ++s) {
      const float theta = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / static_cast<float>(segments);
      const float x = std::sin(phi) * std::cos(theta), y = std::cos(phi), z = std::sin(phi) * std::sin(theta);
      vertex(m, 0.5f * x, 0.5f * y, 0.5f * z, x, y, z);
    }
  }
  const unsigned row = static_cast<unsigned>(segments + 1);
  for (unsigned r = 0; r < static_cast<unsigned>(rings); ++r) {
    for (unsigned s = 0; s < static_cast<unsigned>(segments); ++s) {
      const unsigned a = r * row + s, b = a + row;
      m.indices.insert(m.indices.end(), {a, a + 1, b, a + 1, b + 1, b});
    }
  }
  return m;
}

}  // namespace dealership
