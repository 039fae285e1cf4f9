// Unit primitives and the pieces the models are built from, on the CPU.
//
// Offers: the unit primitives as interleaved position + normal lists (a 1 m box, an
// upright cylinder 1 m across and tall, a 1 m sphere, all centred), and appenders that
// add a placed piece to a model part: a box, a cylinder along an axis, a sphere, a
// bevelled extrusion of a convex side profile (a car's body), and any part through a
// matrix. Appended pieces take texture coordinates in metres, projected along their
// face's main axis, so world-sized textures tile at a real size.
// Does not offer: which models exist (model_mesh.h and the *_models.h files).
#pragma once

#include <span>
#include <vector>

#include "app/window/model_mesh.h"

namespace dealership {

struct MeshData {
  std::vector<float> vertices;   // x y z nx ny nz per vertex
  std::vector<unsigned> indices; // triangles
};

MeshData box_mesh();
MeshData cylinder_mesh(int segments);
MeshData sphere_mesh(int segments, int rings);

// A unit primitive as a model part (white, texture coordinates by planar_uv).
ModelPart unit_model_part(const MeshData& mesh);
// Texture coordinates in metres of a point on a face with this normal.
Vec2 planar_uv(Vec3 position, Vec3 normal);

// `piece` moved by `placement` (any affine matrix; normals follow its inverse
// transpose, and a mirroring one keeps the winding outward) into `to`, in `color`.
void append(ModelPart& to, const ModelPart& piece, const Mat4& placement, Vec4 color = Vec4(1.0f));
// A box of `size` centred on `center`, turned by `turn` (degrees, Euler XYZ) first.
void add_box(ModelPart& to, Vec3 center, Vec3 size, Vec4 color = Vec4(1.0f), Vec3 turn = {});
// A closed cylinder of `segments` sides along X (an axle), `radius` and `width`.
void add_axle_cylinder(ModelPart& to, Vec3 center, float radius, float width, int segments, Vec4 color = Vec4(1.0f));
// A closed upright cylinder (Y) narrowing from `bottom_radius` to `top_radius`.
void add_upright_cylinder(ModelPart& to, Vec3 base, float bottom_radius, float top_radius, float height, int segments,
                          Vec4 color = Vec4(1.0f));
// A sphere squashed to `size` (full extents) centred on `center`.
void add_sphere(ModelPart& to, Vec3 center, Vec3 size, int segments, int rings, Vec4 color = Vec4(1.0f));
// A closed solid across X from `-width/2` to `width/2` whose side view is `profile`
// (points (z, y) in metres, convex, counter-clockwise seen from +X), with its side
// faces inset by `bevel` metres so the edges are rounded off.
void add_profile_extrusion(ModelPart& to, std::span<const Vec2> profile, float width, float bevel,
                           Vec4 color = Vec4(1.0f), float x_center = 0.0f);

}  // namespace dealership
