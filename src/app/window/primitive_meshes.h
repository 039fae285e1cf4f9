// Unit primitives for the 3D view as interleaved position + normal vertex lists.
//
// Offers: a box (1 m cube), an upright cylinder (1 m across, 1 m tall) and a sphere
// (1 m across), all centred on the origin. Does not offer: texture coordinates.
#pragma once

#include <vector>

namespace dealership {

struct MeshData {
  std::vector<float> vertices;   // x y z nx ny nz per vertex
  std::vector<unsigned> indices; // triangles
};

MeshData box_mesh();
MeshData cylinder_mesh(int segments);
MeshData sphere_mesh(int segments, int rings);

}  // namespace dealership
