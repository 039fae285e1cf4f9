/*
 * Holds the GLSL of three programs and puts together the text that selects a variant of the first.
 * The scene's two stages carry no version line of their own: the same prelude goes before both,
 * because its defines decide which values the vertex stage writes and the fragment stage reads.
 * The lighting functions sit in the prelude so that either stage can call them. Sun and ambient
 * light travel apart until the shadow is known, except on GROUND pieces, which join them at the
 * vertex. The depth and sky stages are complete sources with plain uniforms and do not use the
 * Frame block.
 */
#include "app/window/scene_shaders.h"

#include "app/window/quality_levels.h"

namespace dealership {
namespace {

// The frame's light, shared by every program through one uniform buffer.
constexpr const char* kFrameBlock = R"(
layout(std140) uniform Frame {
  mat4 u_view_proj;
  mat4 u_shadow_view_proj;
  vec4 u_to_sun;          // xyz: unit, towards the light
  vec4 u_sun;             // rgb: colour times strength
  vec4 u_ambient_sky;
  vec4 u_ambient_ground;
  vec4 u_horizon;         // rgb; a: 1 / (metres to full fog)^2
  vec4 u_zenith;
  vec4 u_eye;             // xyz
  vec4 u_weather;         // x: wetness, y: snow cover, z: one shadow texel (0..1 coordinates)
};
// Per part: specular, shininess, mirror, weathered.
uniform vec4 u_material;
uniform vec3 u_emissive;      // the part's own light this frame
uniform vec3 u_glow_color;    // times the shape's glow

vec3 sky_towards(vec3 dir) {
  return dir.y > 0.0 ? mix(u_horizon.rgb, u_zenith.rgb, sqrt(dir.y))
                     : mix(u_horizon.rgb, u_ambient_ground.rgb, min(-dir.y * 4.0, 1.0));
}

// The light on a point: the ambient and the sun's share that multiply its albedo (the
// sun's is what a shadow takes away), what adds to it (highlight, own light), and the
// sky it mirrors (rgb, share in a).
struct Lit { vec3 ambient; vec3 sun; vec3 added; vec4 mirrored; };
Lit light_at(vec3 n, vec3 v) {
  float wet = u_weather.x * u_material.w;
  float lambert = max(dot(n, u_to_sun.xyz), 0.0);
  Lit lit;
  lit.ambient = mix(u_ambient_ground.rgb, u_ambient_sky.rgb, n.y * 0.5 + 0.5);
  lit.sun = u_sun.rgb * lambert;
#if SHINY
  // Blinn highlight; a wet surface's is stronger and sharper.
  vec3 h = normalize(u_to_sun.xyz + v);
  float specular = u_material.x + 0.6 * wet;
  float shininess = u_material.y + 60.0 * wet;
  lit.added = lit.sun * (specular * pow(max(dot(n, h), 0.0), shininess));
  // Sky in the surface, more at grazing angles (Schlick), and on wet ground.
  float facing = 1.0 - max(dot(n, v), 0.0);
  float fresnel = facing * facing * facing * facing * facing;
  lit.mirrored = vec4(sky_towards(reflect(-v, n)),
                      clamp(u_material.z * (0.3 + 0.7 * fresnel) + 0.5 * wet * fresnel, 0.0, 1.0));
#else
  // Matte and dry: no highlight worth its cost.
  lit.added = vec3(0.0);
  lit.mirrored = vec4(0.0);
#endif
  return lit;
}

// Rain darkens, snow whitens what faces up.
vec4 weathered(vec3 albedo, float up) {
  float w = u_material.w;
  return vec4(albedo * (1.0 - 0.45 * u_weather.x * w), u_weather.y * w * clamp(up * 2.0 - 1.0, 0.0, 1.0));
}
)";

// Per vertex: the model's position, normal, uv (metres) and colour; per instance: the
// model matrix, its normal matrix (inverse transpose, from the CPU: an inverse per
// vertex is costly on software GL), the shape's colour and glow.
// PIXEL_LIGHT 0 lights each vertex (exact on flat faces under a sun that is a
// direction) and leaves the pixels the texture, the shadow tap and the fog; 1 lights
// each pixel, for highlights and mirrored sky that move across a face.
// The shadow map's coordinates are affine in the world position (the sun's view is
// orthographic), so interpolated from the vertices they are exact.
constexpr const char* kSceneVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in mat4 i_model;
layout(location = 8) in vec3 i_normal0;
layout(location = 9) in vec3 i_normal1;
layout(location = 10) in vec3 i_normal2;
layout(location = 11) in vec4 i_color;
layout(location = 12) in float i_glow;
uniform float u_tint;         // share of the shape's colour on this part
uniform float u_repeat;       // texture copies per metre
uniform vec3 u_base;          // the part's own colour (a model's untextured surface)
uniform float u_glow_share;   // how much of the shape's glow lights this part
#if SHINY
out vec3 v_to_eye;            // matte parts fog by the view's depth and need no direction
#endif
#if TEXTURED
out vec2 v_uv;
#endif
#if GROUND
out vec3 v_light;             // albedo tint times the light, snow's share taken out
out vec3 v_lit_add;           // the snow's share, lit, and own light
#else
out vec4 v_color;             // rgb: albedo tint, a: snow share
#if SHADOW_TAPS > 0
out vec3 v_shadow;
#endif
#if PIXEL_LIGHT
out vec3 v_normal;
out vec3 v_added;             // own light and glow
#else
out vec3 v_ambient;
out vec3 v_sun;
out vec3 v_added;
#if SHINY
out vec4 v_mirrored;
#endif
#endif
#endif
void main() {
  vec4 world = i_model * vec4(a_position, 1.0);
  vec3 to_eye = u_eye.xyz - world.xyz;
#if SHINY
  v_to_eye = to_eye;
#endif
  vec3 n = normalize(mat3(i_normal0, i_normal1, i_normal2) * a_normal);
#if TEXTURED
  // uv are metres of the model; a stretched unit box tiles at its real size, the two
  // axes across each face picked by the face's normal.
  vec3 size = vec3(length(i_model[0].xyz), length(i_model[1].xyz), length(i_model[2].xyz));
  vec3 across = abs(a_normal);
  vec2 stretch = across.x > 0.5 ? size.zy : (across.y > 0.5 ? size.xz : size.xy);
  v_uv = a_uv * stretch * u_repeat;
#endif
  vec4 tinted = weathered(a_color.rgb * u_base * mix(vec3(1.0), i_color.rgb, u_tint), n.y);
  vec3 own = u_emissive + u_glow_color * (i_glow * u_glow_share);
#if GROUND
  // Matte, dry and flat: the light is the same all over a face, the pixel only
  // multiplies its texture in; the sun's shadows are laid over it afterwards.
  Lit lit = light_at(n, vec3(0.0, 1.0, 0.0));
  vec3 light = lit.ambient + lit.sun;
  v_light = tinted.rgb * light * (1.0 - tinted.a);
  v_lit_add = vec3(0.88, 0.9, 0.94) * light * tinted.a + own;
#else
  v_color = tinted;
#if SHADOW_TAPS > 0
  v_shadow = (u_shadow_view_proj * world).xyz * 0.5 + 0.5;
#endif
#if PIXEL_LIGHT
  v_normal = n;
  v_added = own;
#else
  Lit lit = light_at(n, normalize(to_eye));
  v_ambient = lit.ambient;
  v_sun = lit.sun;
  v_added = lit.added + own;
#if SHINY
  v_mirrored = lit.mirrored;
#endif
#endif
#endif
  gl_Position = u_view_proj * world;
}
)";

// The surface's colour is mixed towards snow first, then lit, then mixed with the mirrored sky,
// and fogged last so that the fog covers all of it. The shadow scales the sun's share but not the
// ambient. The fog grows with the square of the distance: with full fog at 220 m, a pixel at 110 m
// gets 12100 / 48400, a quarter, and from 220 m on it is all horizon colour. The snow colour 0.88,
// 0.9, 0.94 also stands in the vertex stage's GROUND branch, so change both together or snow on
// the ground will differ from snow elsewhere.
constexpr const char* kSceneFragment = R"(
#if SHINY
in vec3 v_to_eye;
#endif
#if TEXTURED
in vec2 v_uv;
#endif
uniform sampler2D u_albedo;
out vec4 frag;

// The fog's square of the share of the way to full fog, with no root.
vec3 fogged(vec3 color, float dist2) { return mix(color, u_horizon.rgb, min(dist2 * u_horizon.a, 1.0)); }
// The square of the view's depth at the pixel: free (the rasteriser has 1 / w), where
// the distance would cost three interpolated values. A shade less fog at the view's sides.
float depth2() {
  float depth = 1.0 / gl_FragCoord.w;
  return depth * depth;
}

#if GROUND
in vec3 v_light;
in vec3 v_lit_add;
void main() {
#if TEXTURED
  vec3 color = texture(u_albedo, v_uv).rgb * v_light + v_lit_add;
#else
  vec3 color = v_light + v_lit_add;
#endif
  frag = vec4(fogged(color, depth2()), 1.0);
}
#else
in vec4 v_color;
#if SHADOW_TAPS > 0
in vec3 v_shadow;
#endif
#if PIXEL_LIGHT
in vec3 v_normal;
in vec3 v_added;
#else
in vec3 v_ambient;
in vec3 v_sun;
in vec3 v_added;
#if SHINY
in vec4 v_mirrored;
#endif
#endif
uniform sampler2DShadow u_shadow_map;

// How much of the sun reaches the pixel. Each tap is the driver's compare of a 2x2
// block, already a soft step; two taps half a texel apart widen it on HIGH.
float sun_seen() {
#if SHADOW_TAPS == 0
  return 1.0;
#elif SHADOW_TAPS == 1
  return texture(u_shadow_map, v_shadow);
#else
  float o = 0.5 * u_weather.z;
  return 0.5 * (texture(u_shadow_map, v_shadow + vec3(-o, -o, 0.0)) +
                texture(u_shadow_map, v_shadow + vec3(o, o, 0.0)));
#endif
}

void main() {
#if TEXTURED
  vec3 albedo = texture(u_albedo, v_uv).rgb * v_color.rgb;
#else
  vec3 albedo = v_color.rgb;
#endif
  albedo = mix(albedo, vec3(0.88, 0.9, 0.94), v_color.a);
  float seen = sun_seen();
#if SHINY
  float dist2 = dot(v_to_eye, v_to_eye);
#else
  float dist2 = depth2();
#endif
#if PIXEL_LIGHT
  Lit lit = light_at(normalize(v_normal), v_to_eye * inversesqrt(max(dist2, 1e-8)));
  vec3 color = mix(albedo * (lit.ambient + lit.sun * seen) + lit.added * seen + v_added, lit.mirrored.rgb,
                   lit.mirrored.a);
#else
  vec3 color = albedo * (v_ambient + v_sun * seen) + v_added;
#if SHINY
  color = mix(color, v_mirrored.rgb, v_mirrored.a);
#endif
#endif
  // Per pixel: a ground quad's corners lie far off, so fog by vertex would be wrong.
  frag = vec4(fogged(color, dist2), 1.0);
}
#endif
)";

// Depth from the sun: position only.
constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 4) in mat4 i_model;
uniform mat4 u_light_view_proj;
void main() { gl_Position = u_light_view_proj * (i_model * vec4(a_position, 1.0)); }
)";

// Nothing to compute: the rasteriser writes the depth by itself, and no colour output is declared.
constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// One triangle over the screen at the far plane, drawn after the scene so only the
// pixels nothing covered pay for it; each corner carries its view ray.
constexpr const char* kSkyVertex = R"(#version 330 core
uniform mat4 u_inverse_view_proj;
uniform vec3 u_eye;
out vec3 v_ray;
void main() {
  vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vec4 far_point = u_inverse_view_proj * vec4(corner, 1.0, 1.0);
  v_ray = far_point.xyz / far_point.w - u_eye;
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(#version 330 core
in vec3 v_ray;
uniform vec3 u_horizon;
uniform vec3 u_zenith;
uniform vec3 u_to_sun;
uniform vec3 u_sun_color;
uniform float u_sun_disc;
out vec4 frag;
void main() {
  vec3 dir = normalize(v_ray);
  vec3 color = mix(u_horizon, u_zenith, sqrt(max(dir.y, 0.0)));
  float toward = max(dot(dir, u_to_sun), 0.0);
  float disc = smoothstep(0.9990, 0.9994, toward);
  float halo = toward * toward;
  halo *= halo;
  halo *= halo;
  halo *= halo;   // ^16: a wide warm glow round the sun
  color += u_sun_color * u_sun_disc * (disc * 1.5 + halo * 0.25);
  frag = vec4(color, 1.0);
}
)";

}  // namespace

// The model matrix fills attribute locations 4 to 7, one per column, which is why the normal
// matrix starts at 8. Texture scale follows the instance's size: on the Z face of a unit box
// scaled to 4 by 3 by 0.2, the stretch is (4, 3), so a u_repeat of 0.5 gives 2 by 1.5 copies
// across it.
std::string_view scene_vertex_shader() { return kSceneVertex; }
std::string_view scene_fragment_shader() { return kSceneFragment; }
// Reads only locations 0 and 4 to 7, numbered as in the scene's vertex stage, so the same vertex
// and instance layout serves both passes.
std::string_view depth_vertex_shader() { return kDepthVertex; }
std::string_view depth_fragment_shader() { return kDepthFragment; }
// Needs no vertex attributes: a draw of three vertices gets its corners from gl_VertexID, as (-1,
// -1), (3, -1) and (-1, 3), which cover the whole screen. They land at depth 1, so against a depth
// buffer cleared to 1 the test must accept equal values or no sky appears.
std::string_view sky_vertex_shader() { return kSkyVertex; }
std::string_view sky_fragment_shader() { return kSkyFragment; }

// One reason is enough. Wetness counts even for a matte part because light_at adds 0.6 times the
// wet share to the highlight and lets the surface mirror the sky at grazing angles.
bool needs_shine(float specular, float mirror, float wetness) {
  constexpr float kFaint = 0.1f;   // a highlight below this barely shows
  // A dry part with specular 0.05 and no mirror stays matte, while specular 0.1 or a mirror of
  // 0.01 makes it shiny.
  return specular >= kFaint || mirror > 0.0f || wetness > 0.0f;
}

// The order matters: GLSL wants the version line before anything else, and the defines must come
// before the frame block, whose light_at already tests SHINY. Each switch is written out as 1 or
// 0, even when off, because the shaders test them with #if and GLSL does not take an undefined
// name there as 0 the way C does.
std::string scene_shader_prelude(const SceneShaderVariant& variant) {
  std::string out = "#version 330 core\n";
  // In sun_seen, 0 leaves the sun unshadowed, 1 takes a single tap and larger values take the
  // two-tap branch.
  out += "#define SHADOW_TAPS " + std::to_string(variant.shadow_taps) + "\n";
  out += "#define TEXTURED " + std::to_string(variant.textured ? 1 : 0) + "\n";
  out += "#define PIXEL_LIGHT " + std::to_string(variant.pixel_light ? 1 : 0) + "\n";
  out += "#define SHINY " + std::to_string(variant.shiny ? 1 : 0) + "\n";
  // GROUND overrides SHADOW_TAPS and PIXEL_LIGHT: its branches in both stages come first and read
  // neither, so variants that differ only in those two draw ground alike.
  out += "#define GROUND " + std::to_string(variant.ground ? 1 : 0) + "\n";
  // The buffer behind this block must match its std140 layout: two matrices of 64 bytes, then
  // eight vec4 of 16, 256 bytes in all. Adding or moving a field means changing the code that
  // fills it too.
  out += kFrameBlock;
  return out;
}

}  // namespace dealership
