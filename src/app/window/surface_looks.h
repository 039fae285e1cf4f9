// How each Surface is shaded: the renderer's table of materials.
//
// Offers: SurfaceLook (its own colour, the size its texture is laid at, its
// highlight, how much sky it mirrors, what makes it glow, how rain and snow change it,
// whether it casts a shadow) and surface_look(). Paint is a clear coat (a sharp highlight
// and a little sky), Glass is dark and mirrors the sky, Chrome mirrors sky and ground,
// Lamp glows at night and BrakeLamp when the shape brakes (its glow); those five are lit
// per pixel, the faint highlights of metal, roofs, signs, skin and hair per vertex.
// tint_share() says how much of a DrawShape's colour reaches a part: all of it on a
// model's Paint, Plain and Cloth parts and on untextured primitives, the table's share on
// textured ones (a slot's painted marking keeps its red or green, a wall or steel its tint).
// Without a texture a unit primitive shows its shape's colour, a model's part its
// vertex colour times the surface's own, flat.
// Does not offer: loading textures (surface_textures.h) or drawing (gl_renderer.h).
#pragma once

#include "app/window/model_mesh.h"

namespace dealership {

enum class Glow : std::uint8_t {
  None,
  AtNight,    // lit with the street lamps (SceneLight::lamps)
  WhenBraking // lit by the shape's glow, dimly at night as a tail light
};

struct SurfaceLook {
  Vec3 color{1.0f};                 // a model part's own colour when it has no texture
  float covers = 4.0f;              // metres of surface one copy of the texture spans (uv are metres)
  float specular = 0.05f;           // 0..1: strength of the sun's highlight
  float shininess = 16.0f;          // its sharpness (a power)
  float mirror = 0.0f;              // 0..1: how much sky it reflects head on (more at grazing)
  float weathered = 1.0f;           // 0..1: how much rain wets it and snow covers it
  float textured_tint = 0.0f;       // 0..1: share of the shape's colour over its texture
  bool model_tint = false;          // a model's part takes the shape's colour (Paint, Plain, Cloth)
  bool casts_shadow = true;         // flat ground pieces do not (they would only shade themselves)
  Glow glow = Glow::None;
  Vec3 glow_color{0.0f};            // the light it gives when it glows
  // Its highlight and mirrored sky are lit per pixel (they move across the part: paint,
  // glass, chrome, lamps); other shiny parts are dry, faint or small and take theirs per
  // vertex, a pixel lit per vertex costing about half as much on software GL.
  bool pixel_shine = false;
};

const SurfaceLook& surface_look(Surface surface);
// The share of a shape's colour that tints a part of `surface`; `primitive`: the shape
// is a unit primitive (its colour is the part's own), `textured`: the surface has a texture.
float tint_share(Surface surface, bool primitive, bool textured);

}  // namespace dealership
