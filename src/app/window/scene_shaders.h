// The GLSL of the 3D view: the lit scene, its shadow depth and the sky behind it.
//
// Offers: the sources of each stage. The scene's stages start with
// scene_shader_prelude(): the #version, the variant's defines and the frame's light
// (one uniform block, "Frame", shared by every variant), so each variant pays only for
// what it draws: SHADOW_TAPS (0 none, 1 one filtered tap, 2 softer edges), TEXTURED (a
// surface without a texture samples none), SHINY (highlights and mirrored sky, left out
// on matte dry surfaces: most of the screen's ground and walls) and PIXEL_LIGHT (lit per
// pixel, or per vertex with only texture, shadow tap and fog per pixel) and GROUND (a
// matte, dry ground piece: lit per vertex with only its texture and fog per pixel; its
// sun shadows are laid over it by ground_shadows.h).
// Does not offer: building them (gl_program.h) or filling the block (gl_renderer.cpp).
#pragma once

#include <string>
#include <string_view>

namespace dealership {

struct SceneShaderVariant {
  int shadow_taps = 0;      // 0, 1 or 2
  bool textured = false;
  bool pixel_light = false;
  bool shiny = true;        // a highlight and mirrored sky; false: matte and dry, diffuse only
  bool ground = false;      // a matte flat ground piece: light per vertex, one texture tap, no shadow tap
};
// Whether a part needs the shiny variant: a highlight or a mirror of its own, or wet.
bool needs_shine(float specular, float mirror, float wetness);

std::string_view scene_vertex_shader();     // after the prelude
std::string_view scene_fragment_shader();   // after the prelude
std::string_view depth_vertex_shader();
std::string_view depth_fragment_shader();
std::string_view sky_vertex_shader();
std::string_view sky_fragment_shader();
std::string scene_shader_prelude(const SceneShaderVariant& variant);

}  // namespace dealership
