// The meshes the 3D view draws, built on the CPU once: every model the scene's shapes
// may name, each a few parts of one surface each.
//
// Offers: Surface (what a part is made of: it picks the texture and the shading),
// ModelVertex / ModelPart / Model, models() (all of them, in a fixed order, so a ModelId
// is an index the renderer keeps for its uploads) and find_model() by name. The unit
// primitives are models too: "box" (1 m cube), "cylinder" (upright, 1 m across and
// tall) and "sphere" (1 m across), all centred on the origin.
// Does not offer: uploading or drawing (gl_renderer.h), or which object uses which
// model (scene_shapes.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace dealership {

enum class Surface : std::uint8_t { Plain, Paint, Glass, Chrome, Rubber, Lamp, BrakeLamp, Skin, Cloth, Hair,
  Asphalt, Pavement, Kerb, Grass, Facade, Roof, Wood, Bark, Leaves, Metal, LotPaint, Sign, FacadeGround, Count };

// The surface's lower-case snake name ("lot_paint"): its texture is
// assets/textures/<name>.png when it has one.
std::string_view surface_name(Surface surface);

struct ModelVertex {
  Vec3 position;   // metres, in the model's space
  Vec3 normal;     // unit length
  Vec2 uv;         // metres on world-sized surfaces, so textures tile at a real size;
                   // a 1 m model drawn scaled to a piece's size (a building, a road)
                   // keeps its 1 m uv, so the renderer scales it by the shape's size
  Vec4 color;      // multiplies the surface
};
struct ModelPart {
  Surface surface = Surface::Plain;
  std::vector<ModelVertex> vertices;
  std::vector<std::uint32_t> indices;   // triangles, counter-clockwise seen from outside
};
struct Model {
  std::string name;
  std::vector<ModelPart> parts;
};
using ModelId = std::uint16_t;
inline constexpr ModelId kNoModel = 0xFFFF;

// Every model, built once; the renderer uploads them all at init.
const std::vector<Model>& models();
// kNoModel when unknown.
ModelId find_model(std::string_view name);

}  // namespace dealership
