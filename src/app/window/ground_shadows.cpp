/*
 * Darkens the ground where the shadow map finds the sun blocked. Each caster's box is slid along
 * the sun onto a horizontal plane, and the convex hull of its corners is widened and cut into
 * triangles. The hulls only bound the area to shade; the map lookup in the fragment shader decides
 * how dark each pixel gets. The result multiplies the colour already there, so this frame's shadow
 * map and the scene, with its stencil marks of 1, must be drawn first. init() has to succeed
 * before draw(), which refills the buffer made there.
 */
#include "app/window/ground_shadows.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>

#include <algorithm>
#include <array>
#include <glm/gtc/type_ptr.hpp>

#include "app/window/gl_program.h"

namespace dealership {
namespace {

// Twice the signed area of the triangle o, a, b: positive when b lies left of the line from o to
// a, zero when the three are in line. For (0,0), (1,0), (0,1) it is 1.
float cross_2d(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// The convex hull of `n` points, counter-clockwise, into `hull`; its size.
std::size_t convex_hull(std::array<Vec2, 8>& points, std::size_t n, std::array<Vec2, 16>& hull) {
  // Both chains rely on this order. Breaking ties by y also puts equal points side by side, where
  // the <= 0 tests below drop the extra ones. The caller's array is reordered.
  std::sort(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(n),
            [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::size_t k = 0;
  for (std::size_t i = 0; i < n; ++i) {   // lower chain
    while (k >= 2 && cross_2d(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
    hull[k++] = points[i];
  }
  // Starts at point n - 2, as the last one already ends the lower chain, and `lower` keeps the
  // loop from popping that chain. For the unit square the lower chain is (0,0), (1,0), (1,1); the
  // upper adds (0,1) and (0,0) again, so k is 5 and the size 4. Needs n of at least 1, or n - 1
  // wraps.
  for (std::size_t i = n - 1, lower = k + 1; i-- > 0;) {   // upper chain
    while (k >= lower && cross_2d(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
    hull[k++] = points[i];
  }
  return k > 1 ? k - 1 : k;   // the last point is the first again
}

constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 a_position;
uniform mat4 u_view_proj;
uniform mat4 u_shadow_view_proj;
uniform vec3 u_eye;
uniform float u_fog;   // 1 / (metres to full fog)^2
out vec3 v_shadow;
out float v_fog;
void main() {
  vec4 world = vec4(a_position, 1.0);
  gl_Position = u_view_proj * world;
  // Exact from the vertices: the sun's view is orthographic.
  v_shadow = (u_shadow_view_proj * world).xyz * 0.5 + 0.5;
  vec3 to_eye = a_position - u_eye;
  v_fog = min(dot(to_eye, to_eye) * u_fog, 1.0);
}
)";

// What multiplies the ground's colour: the sun's share taken away where the map shades
// it, faded out with the fog that covers the ground.
constexpr const char* kShadowFragment = R"(
uniform sampler2DShadow u_shadow_map;
uniform vec3 u_share;
uniform float u_texel;
in vec3 v_shadow;
in float v_fog;
out vec4 o_color;
void main() {
#if TAPS == 1
  float seen = texture(u_shadow_map, v_shadow);
#else
  float o = 0.5 * u_texel;
  float seen = 0.5 * (texture(u_shadow_map, v_shadow + vec3(-o, -o, 0.0)) +
                      texture(u_shadow_map, v_shadow + vec3(o, o, 0.0)));
#endif
  o_color = vec4(mix(vec3(1.0) - u_share * (1.0 - seen), vec3(1.0), v_fog), 1.0);
}
)";

}  // namespace

// Appends to `triangles` without clearing it, so one list can gather many casters. Adds nothing
// when no corner is above the plane or the projected box has no area.
void shadow_hull(const Mat4& transform, const ModelBox& box, Vec3 sun_direction, const ShadowHullDef& def,
                 std::vector<Vec3>& triangles) {
  Vec3 dir = glm::length(sun_direction) > 0.0f ? glm::normalize(sun_direction) : Vec3(0, -1, 0);
  // Limits how far a low sun stretches the hull. With a least_rise of 0.25, a corner 2 above the
  // plane slides at most 2 / 0.25 = 8 sideways.
  dir.y = std::min(dir.y, -def.least_rise * glm::length(Vec2(dir.x, dir.z)));
  std::array<Vec2, 8> points{};
  bool above = false;
  for (std::size_t i = 0; i < points.size(); ++i) {
    // The three low bits of i choose the low or high side in x, y and z: i = 5 gives high x, low
    // y, high z.
    const Vec3 local((i & 1) != 0 ? box.high.x : box.low.x, (i & 2) != 0 ? box.high.y : box.low.y,
                     (i & 4) != 0 ? box.high.z : box.low.z);
    const Vec3 corner(transform * Vec4(local, 1.0f));
    above = above || corner.y > def.height;
    // Along the sun down (or, under the plane, back up) to the plane.
    const Vec3 on = corner + dir * ((corner.y - def.height) / -dir.y);
    points[i] = Vec2(on.x, on.z);
  }
  if (!above) return;
  std::array<Vec2, 16> hull{};
  const std::size_t n = convex_hull(points, points.size(), hull);
  // Seen along the sun the box fell onto a line or a point, which covers no ground.
  if (n < 3) return;
  Vec2 middle(0.0f);
  for (std::size_t i = 0; i < n; ++i) middle += hull[i];
  middle /= static_cast<float>(n);
  // Widened from its middle: every edge moves out by at least the margin.
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 out = hull[i] - middle;
    const float length = glm::length(out);
    if (length > 1e-6f) hull[i] += out * (1.4143f * def.margin / length);
  }
  // The hull's second coordinate is world z, not y.
  const auto at = [&def](Vec2 p) { return Vec3(p.x, def.height, p.y); };
  // A fan from the first corner, which works because the hull is convex: six corners give four
  // triangles.
  for (std::size_t i = 1; i + 1 < n; ++i) {
    triangles.push_back(at(hull[0]));
    triangles.push_back(at(hull[i]));
    triangles.push_back(at(hull[i + 1]));
  }
}

Vec3 ground_sun_share(const SceneLight& light) {
  const Vec3 to_sun = glm::length(light.sun_direction) > 0.0f ? -glm::normalize(light.sun_direction) : Vec3(0, 1, 0);
  const Vec3 sun = light.sun_color * (light.sun_strength * std::max(to_sun.y, 0.0f));
  const Vec3 all = light.ambient_sky + sun;
  return Vec3(all.r > 0.0f ? sun.r / all.r : 0.0f, all.g > 0.0f ? sun.g / all.g : 0.0f,
              all.b > 0.0f ? sun.b / all.b : 0.0f);
}

GroundShadows::~GroundShadows() {
  for (const Program& p : programs_) {
    if (p.id != 0) glDeleteProgram(p.id);
  }
  if (vbo_ != 0) glDeleteBuffers(1, &vbo_);
  if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
}

// Two slots: more than one tap uses the second, anything else the first. A failed build leaves the
// id at 0, so the next call tries again.
const GroundShadows::Program* GroundShadows::program(int taps, std::string& error) {
  Program& p = programs_[taps > 1 ? 1 : 0];
  if (p.id != 0) return &p;
  const std::string prelude = "#version 330 core\n#define TAPS " + std::to_string(taps > 1 ? 2 : 1) + "\n";
  p.id = build_program(prelude, kShadowVertex, kShadowFragment, error);
  if (p.id == 0) return nullptr;
  const auto at = [&p](const char* name) { return glGetUniformLocation(p.id, name); };
  p.view_proj = at("u_view_proj");
  p.shadow_view_proj = at("u_shadow_view_proj");
  p.eye = at("u_eye");
  p.fog = at("u_fog");
  p.share = at("u_share");
  p.texel = at("u_texel");
  glUseProgram(p.id);
  // The sampler's unit stays with the program, so it is set once; it must match the GL_TEXTURE0
  // that draw() binds the map to.
  glUniform1i(at("u_shadow_map"), 0);
  glUseProgram(0);
  return &p;
}

bool GroundShadows::init(std::string& error) {
  // The level's program now, so a driver that refuses it fails here, not mid-game;
  // the other is built when a level first asks for it (each costs software GL memory).
  if (program(2, error) == nullptr) return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  // The vertex array remembers vbo_ and this layout, so draw() can refill the buffer without
  // describing it again.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  return true;
}

void GroundShadows::draw(const std::vector<DrawShape>& shapes, const BatchedShapes& casters, const SceneLight& light,
                         const GroundShadowFrame& frame) {
  const Program* program_of_taps = program(frame.taps, error_);
  if (program_of_taps == nullptr) return;   // error_ says why; the ground stays unshaded
  const Program& p = *program_of_taps;
  triangles_.clear();
  for (const DrawBatch& batch : casters.batches) {
    const ModelBox& box = model_box(batch.model);
    for (std::uint32_t k = 0; k < batch.count; ++k) {
      // The batches hold positions in `order`, which in turn holds indices into `shapes`, so
      // `shapes` must be the list the casters were batched from.
      shadow_hull(shapes[casters.order[batch.first + k]].transform, box, light.sun_direction, ShadowHullDef{},
                  triangles_);
    }
  }
  if (triangles_.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles_.size() * sizeof(Vec3)), triangles_.data(),
               GL_STREAM_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);

  // Only the ground's marked pixels, each once: the mark is cleared as it is darkened.
  glDisable(GL_DEPTH_TEST);
  // The marks already settle what is visible: upright things were drawn first, and ground hidden
  // behind them failed the depth test and left its mark at 0.
  glDepthMask(GL_FALSE);
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_EQUAL, 1, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_ZERO);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ZERO, GL_SRC_COLOR);   // what lies there times the shadow's share
  glUseProgram(p.id);
  glUniformMatrix4fv(p.view_proj, 1, GL_FALSE, glm::value_ptr(frame.view_proj));
  glUniformMatrix4fv(p.shadow_view_proj, 1, GL_FALSE, glm::value_ptr(frame.shadow_view_proj));
  glUniform3fv(p.eye, 1, glm::value_ptr(frame.eye));
  // The same falloff fill_frame_block() gives the scene. With a fog distance of 200, a point 100
  // away gets 10000 / 40000 = 0.25 and loses a quarter of its shadow.
  const float fog = std::max(light.fog_distance, 1.0f);
  glUniform1f(p.fog, 1.0f / (fog * fog));
  const Vec3 share = ground_sun_share(light);
  glUniform3fv(p.share, 1, glm::value_ptr(share));
  glUniform1f(p.texel, frame.texel);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, frame.shadow_texture);
  glBindVertexArray(vao_);
  // triangles_ holds corners, three to a triangle, so its size is the vertex count.
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(triangles_.size()));
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glUseProgram(0);
  glDisable(GL_BLEND);
  glDisable(GL_STENCIL_TEST);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace dealership
