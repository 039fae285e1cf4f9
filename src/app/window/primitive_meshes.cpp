/*
 * Builds geometry in two forms: flat lists of six floats per vertex for the unit primitives, and
 * model parts whose vertices also carry texture coordinates and a colour. unit_model_part() turns
 * the first form into the second, and append() places the result through a matrix; boxes and
 * spheres go this way. Cylinders added to a part and profile extrusions become loops of points
 * instead, which add_loft() joins face by face through add_face(). Both ways offset new indices by
 * the vertices the target already holds, so one part can collect many pieces.
 */
#include "app/window/primitive_meshes.h"

#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>

namespace dealership {
namespace {

void vertex(MeshData& m, float x, float y, float z, float nx, float ny, float nz) {
  m.vertices.insert(m.vertices.end(), {x, y, z, nx, ny, nz});
}

unsigned vertex_count(const MeshData& m) { return static_cast<unsigned>(m.vertices.size() / 6); }

// Expects the four corners pushed in order around the face, the first at index `a`; both triangles
// then share the corners' winding.
void quad(MeshData& m, unsigned a) { m.indices.insert(m.indices.end(), {a, a + 1, a + 2, a, a + 2, a + 3}); }

}  // namespace

MeshData box_mesh() {
  MeshData m;
  // Each face: normal n, and two axes u, v spanning it.
  const float faces[6][9] = {
      {1, 0, 0, 0, 1, 0, 0, 0, 1},  {-1, 0, 0, 0, 0, 1, 0, 1, 0}, {0, 1, 0, 0, 0, 1, 1, 0, 0},
      {0, -1, 0, 1, 0, 0, 0, 0, 1}, {0, 0, 1, 1, 0, 0, 0, 1, 0},  {0, 0, -1, 0, 1, 0, 1, 0, 0},
  };
  // In each row u cross v equals n, which makes the corner order below counter-clockwise from
  // outside. Swapping u and v in a row would turn that face inward.
  for (const auto& f : faces) {
    // Faces share no vertices (24 in all), since each corner needs a different normal on each of
    // its three faces.
    const unsigned base = vertex_count(m);
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& c : corners) {
      // For the first face, corner (1, -1) gives 0.5 * (n + u - v) = (0.5, 0.5, -0.5).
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
    // Neighbouring quads repeat the vertices of their common edge with the same radial normal, so
    // the side shades as round.
    const unsigned base = vertex_count(m);
    const float c0 = std::cos(a0), s0 = std::sin(a0), c1 = std::cos(a1), s1 = std::sin(a1);
    // Counter-clockwise from outside: the angle runs from +X toward +Z.
    vertex(m, 0.5f * c0, -0.5f, 0.5f * s0, c0, 0, s0);
    vertex(m, 0.5f * c0, 0.5f, 0.5f * s0, c0, 0, s0);
    vertex(m, 0.5f * c1, 0.5f, 0.5f * s1, c1, 0, s1);
    vertex(m, 0.5f * c1, -0.5f, 0.5f * s1, c1, 0, s1);
    quad(m, base);
  }
  // The caps need their own rim vertices because their normals point along Y; y * 2 turns -0.5 and
  // 0.5 into -1 and 1.
  for (float y : {-0.5f, 0.5f}) {  // caps: a fan around a centre vertex
    const unsigned centre = vertex_count(m);
    vertex(m, 0, y, 0, 0, y * 2, 0);
    // The first rim point is stored again at the end, so the last triangle finds its second point
    // without wrapping: with 8 segments it uses centre + 8 and centre + 9.
    for (int i = 0; i <= segments; ++i) {
      const float a = step * static_cast<float>(i);
      vertex(m, 0.5f * std::cos(a), y, 0.5f * std::sin(a), 0, y * 2, 0);
    }
    for (int i = 0; i < segments; ++i) {
      const unsigned a = centre + 1 + i, b = centre + 2 + i;
      // From +X toward +Z runs clockwise seen from above, so the top cap takes the rim points in
      // reverse.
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
    // The seam column is stored twice, making each row segments + 1 vertices long; `row` below
    // relies on that.
    for (int s = 0; s <= segments; ++s) {
      const float theta = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / static_cast<float>(segments);
      // The poles exactly on the axis: sin(pi) is not quite 0.
      const float ring = r == 0 || r == rings ? 0.0f : std::sin(phi);
      // On a sphere of radius 1 the position is also the normal, so only the position is halved.
      // Rows run from the top pole down.
      const float x = ring * std::cos(theta), y = std::cos(phi), z = ring * std::sin(theta);
      vertex(m, 0.5f * x, 0.5f * y, 0.5f * z, x, y, z);
    }
  }
  const unsigned row = static_cast<unsigned>(segments + 1);
  for (unsigned r = 0; r < static_cast<unsigned>(rings); ++r) {
    for (unsigned s = 0; s < static_cast<unsigned>(segments); ++s) {
      const unsigned a = r * row + s, b = a + row;
      // At the poles one triangle of each quad has no area: left out.
      if (r > 0) m.indices.insert(m.indices.end(), {a, a + 1, b});
      if (r + 1 < static_cast<unsigned>(rings)) m.indices.insert(m.indices.end(), {a + 1, b + 1, b});
    }
  }
  return m;
}

// Drops the axis the normal leans to most; ties go to Y, then X. A normal of (0.7, 0.7, 0) gives
// (x, z).
Vec2 planar_uv(Vec3 p, Vec3 n) {
  const Vec3 a = glm::abs(n);
  if (a.y >= a.x && a.y >= a.z) return {p.x, p.z};
  if (a.x >= a.z) return {p.z, p.y};
  return {p.x, p.y};
}

ModelPart unit_model_part(const MeshData& mesh) {
  ModelPart part;
  const std::size_t count = mesh.vertices.size() / 6;
  part.vertices.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const float* v = &mesh.vertices[i * 6];
    const Vec3 position{v[0], v[1], v[2]}, normal{v[3], v[4], v[5]};
    part.vertices.push_back({position, normal, planar_uv(position, normal), Vec4(1.0f)});
  }
  part.indices.assign(mesh.indices.begin(), mesh.indices.end());
  return part;
}

namespace {

// One flat face of a convex solid whose inside holds `inside`: wound and lit outward
// whichever way its points run. Degenerate faces (a cone's tip) add nothing.
void add_face(ModelPart& to, std::span<const Vec3> points, Vec3 inside, Vec4 color) {
  // Newell's sum is twice the polygon's area in length, so the test below drops faces without area
  // before the division by `length`.
  Vec3 normal{}, centre{};
  for (std::size_t i = 0; i < points.size(); ++i) {   // Newell's normal: robust on any polygon
    const Vec3 a = points[i], b = points[(i + 1) % points.size()];
    normal += Vec3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
    centre += a;
  }
  const float length = glm::length(normal);
  if (length < 1e-9f) return;
  normal /= length;
  centre /= static_cast<float>(points.size());
  // The normal must point away from `inside`. When it doesn't, both it and the triangle order are
  // flipped, so callers needn't care which way their loops run.
  const bool reversed = glm::dot(normal, centre - inside) < 0.0f;
  if (reversed) normal = -normal;
  const auto base = static_cast<std::uint32_t>(to.vertices.size());
  for (const Vec3& p : points) to.vertices.push_back({p, normal, planar_uv(p, normal), color});
  const auto n = static_cast<std::uint32_t>(points.size());
  // A fan from the first point, n - 2 triangles, which covers the face properly only if it is
  // convex.
  for (std::uint32_t i = 1; i + 1 < n; ++i) {
    if (reversed) to.indices.insert(to.indices.end(), {base, base + i + 1, base + i});
    else to.indices.insert(to.indices.end(), {base, base + i, base + i + 1});
  }
}

// A convex solid from loops of points of equal count (each loop one cross-section):
// a flat quad between neighbouring loops at each step, the end loops closed by caps.
void add_loft(ModelPart& to, std::span<const std::vector<Vec3>> loops, Vec4 color) {
  // The mean of all points lies within a convex solid, which is what add_face() needs to tell
  // outward from inward. There must be at least one loop with points.
  Vec3 inside{};
  std::size_t count = 0;
  for (const auto& loop : loops) {
    for (const Vec3& p : loop) inside += p;
    count += loop.size();
  }
  inside /= static_cast<float>(count);
  for (std::size_t r = 0; r + 1 < loops.size(); ++r) {
    const auto& a = loops[r];
    const auto& b = loops[r + 1];
    for (std::size_t i = 0; i < a.size(); ++i) {
      const std::size_t j = (i + 1) % a.size();
      const std::array quad{a[i], a[j], b[j], b[i]};
      add_face(to, quad, inside, color);
    }
  }
  add_face(to, loops.front(), inside, color);
  add_face(to, loops.back(), inside, color);
}

// The first point isn't repeated at the end; add_loft() wraps around to it.
std::vector<Vec3> circle(Vec3 centre, float radius, int segments) {
  std::vector<Vec3> loop;
  for (int i = 0; i < segments; ++i) {
    const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
    loop.push_back(centre + Vec3(radius * std::cos(a), 0.0f, radius * std::sin(a)));
  }
  return loop;
}

}  // namespace

// `piece` must not be `to` itself, as the loop reads one while growing the other. The placement
// needs an inverse, so no axis may be scaled to zero.
void append(ModelPart& to, const ModelPart& piece, const Mat4& placement, Vec4 color) {
  const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(placement)));
  const bool mirrored = glm::determinant(glm::mat3(placement)) < 0.0f;
  const auto base = static_cast<std::uint32_t>(to.vertices.size());
  for (const ModelVertex& v : piece.vertices) {
    const Vec3 p = Vec3(placement * Vec4(v.position, 1.0f));
    const Vec3 n = glm::normalize(normals * v.normal);
    // Coordinates are taken after placement: a box 4 m long centred on the origin runs from -2 to
    // 2, not -0.5 to 0.5. Colours multiply, so a white piece takes `color` as given.
    to.vertices.push_back({p, n, planar_uv(p, n), v.color * color});
  }
  for (std::size_t t = 0; t + 2 < piece.indices.size(); t += 3) {
    const std::uint32_t a = piece.indices[t], b = piece.indices[t + 1], c = piece.indices[t + 2];
    // Mirroring reverses the winding, and swapping two corners restores it.
    if (mirrored) to.indices.insert(to.indices.end(), {base + a, base + c, base + b});
    else to.indices.insert(to.indices.end(), {base + a, base + b, base + c});
  }
}

void add_box(ModelPart& to, Vec3 center, Vec3 size, Vec4 color, Vec3 turn) {
  static const ModelPart kUnitBox = unit_model_part(box_mesh());   // immutable once built
  // Applied to a point from right to left: scale, then turn, then move, so `size` is measured
  // along the box's own axes.
  Mat4 m = glm::translate(Mat4(1.0f), center);
  if (turn != Vec3{}) m = m * glm::mat4_cast(glm::quat(glm::radians(turn)));
  append(to, kUnitBox, glm::scale(m, size), color);
}

void add_axle_cylinder(ModelPart& to, Vec3 center, float radius, float width, int segments, Vec4 color) {
  std::vector<std::vector<Vec3>> loops;
  for (float x : {-0.5f * width, 0.5f * width}) {
    std::vector<Vec3> loop;
    // The circle lies flat in XZ; its x becomes height here, which stands it upright around the X
    // axis.
    for (const Vec3& p : circle({}, radius, segments)) loop.push_back(center + Vec3(x, p.x, p.z));
    loops.push_back(std::move(loop));
  }
  add_loft(to, loops, color);
}

// `base` is the centre of the bottom, not of the whole. With a top radius of 0 the top cap
// collapses and add_face() leaves it out.
void add_upright_cylinder(ModelPart& to, Vec3 base, float bottom_radius, float top_radius, float height, int segments,
                          Vec4 color) {
  const std::vector<std::vector<Vec3>> loops{circle(base, bottom_radius, segments),
                                             circle(base + Vec3(0, height, 0), top_radius, segments)};
  add_loft(to, loops, color);
}

void add_sphere(ModelPart& to, Vec3 center, Vec3 size, int segments, int rings, Vec4 color) {
  append(to, unit_model_part(sphere_mesh(segments, rings)), glm::scale(glm::translate(Mat4(1.0f), center), size), color);
}

void add_profile_extrusion(ModelPart& to, std::span<const Vec2> profile, float width, float bevel, Vec4 color,
                           float x_center) {
  Vec2 middle{};
  for (const Vec2& p : profile) middle += p;
  middle /= static_cast<float>(profile.size());
  const auto loop = [&](float x, float inset) {
    std::vector<Vec3> points;
    for (const Vec2& p : profile) {
      const Vec2 to_middle = middle - p;
      const float d = glm::length(to_middle);
      // Moves a point `inset` metres toward the middle but never past it: 0.5 m away with an inset
      // of 0.12 ends 0.38 m away. The test also keeps a point on the middle from dividing by zero.
      const Vec2 q = d > inset ? p + to_middle / d * inset : middle;
      points.emplace_back(x_center + x, q.y, q.x);
    }
    return points;
  };
  const float half = 0.5f * width;
  // With width 4 and bevel 0.12 the loops stand at x = -2, -1.88, 1.88 and 2, the outer two
  // shrunk. The bevel must stay below half the width to keep them in this order.
  const std::vector<std::vector<Vec3>> loops{loop(-half, bevel), loop(-half + bevel, 0.0f), loop(half - bevel, 0.0f),
                                             loop(half, bevel)};
  add_loft(to, loops, color);
}

}  // namespace dealership
