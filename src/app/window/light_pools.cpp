#include "app/window/light_pools.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <glm/gtc/type_ptr.hpp>

#include "app/window/gl_program.h"
#include "app/window/gl_texture.h"
#include "app/window/model_mesh.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/scene/world.h"

namespace dealership {
namespace {

// Where the street lamp's head hangs in its models, near and far (prop_models.cpp):
// the pool lies under it, not under the pole.
constexpr Vec3 kLampHead{0.0f, 0.0f, 0.78f};
constexpr Vec3 kLampLight{1.0f, 0.72f, 0.4f};    // sodium-warm
constexpr Vec3 kBeamLight{0.95f, 0.92f, 0.8f};   // the headlamps' colour
constexpr float kLampStrength = 0.32f, kBeamStrength = 0.38f;
constexpr float kCarNose = 1.9f;                 // metres ahead of a car's middle its beam starts
constexpr float kUnlit = 0.02f;                  // below this share of night nothing is drawn
constexpr int kFalloffSize = 64;

// Ground directions of a pose: its +Z and +X flattened onto the ground.
Vec3 flat(Vec3 v) {
  v.y = 0.0f;
  const float length = glm::length(v);
  return length > 1e-4f ? v / length : Vec3(0, 0, 1);
}

// R: a round pool, bright in the middle and soft to its rim. G: a beam, u across and v
// away from the car: widening from a third of the quad at the car, fading with distance.
std::vector<std::uint8_t> falloff_pixels() {
  std::vector<std::uint8_t> rg(2 * kFalloffSize * kFalloffSize);
  for (int y = 0; y < kFalloffSize; ++y) {
    for (int x = 0; x < kFalloffSize; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / kFalloffSize, v = (static_cast<float>(y) + 0.5f) / kFalloffSize;
      const float r = std::min(1.0f, 2.0f * std::hypot(u - 0.5f, v - 0.5f));
      const float round = (1.0f - r * r) * (1.0f - r * r);
      const float half_width = 0.17f + 0.33f * v;
      const float side = std::clamp((half_width - std::abs(u - 0.5f)) / (0.35f * half_width), 0.0f, 1.0f);
      const float near = std::clamp(v / 0.08f, 0.0f, 1.0f), far = std::pow(1.0f - v, 1.6f);
      const float beam = side * side * near * far;
      const std::size_t at = 2 * static_cast<std::size_t>(y * kFalloffSize + x);
      rg[at] = static_cast<std::uint8_t>(std::lround(255.0f * round));
      rg[at + 1] = static_cast<std::uint8_t>(std::lround(255.0f * beam));
    }
  }
  return rg;
}

constexpr const char* kPoolVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;   // rgb: light; a: 0 round, 1 beam
uniform mat4 u_view_proj;
uniform vec3 u_eye;
uniform float u_fog;   // 1 / metres to full fog
out vec2 v_uv;
out vec4 v_color;
void main() {
  gl_Position = u_view_proj * vec4(a_position, 1.0);
  v_uv = a_uv;
  // Fogged like the scene, so far pools fade with what they light.
  float fog = clamp(length(a_position - u_eye) * u_fog, 0.0, 1.0);
  v_color = vec4(a_color.rgb * (1.0 - fog * fog), a_color.a);
}
)";
constexpr const char* kPoolFragment = R"(#version 330 core
uniform sampler2D u_falloff;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() {
  vec2 f = texture(u_falloff, v_uv).rg;
  o_color = vec4(v_color.rgb * mix(f.r, f.g, v_color.a), 1.0);
}
)";

constexpr int kFloatsPerVertex = 9;   // position 3, uv 2, colour 4

void push_vertex(std::vector<float>& out, Vec3 p, Vec2 uv, Vec3 color, float beam) {
  out.insert(out.end(), {p.x, p.y, p.z, uv.x, uv.y, color.r, color.g, color.b, beam});
}

}  // namespace

std::vector<LightPool> light_pools(const std::vector<DrawShape>& shapes, const std::vector<Mat4>& cars, Vec3 eye,
                                   float lamps, float reach, const LightPoolsDef& def) {
  std::vector<LightPool> pools;
  if (lamps < kUnlit) return pools;
  // The models are built once, so their ids are found once, not by name every night frame.
  static const ModelId lamp = find_model("street_lamp"), far_lamp = find_model("street_lamp_far");
  for (const DrawShape& shape : shapes) {
    if (shape.model != lamp && shape.model != far_lamp) continue;
    const Vec3 foot(shape.transform[3]);
    Vec3 head(shape.transform * Vec4(kLampHead, 1.0f));
    head.y = foot.y + def.lift;
    const Vec3 to = head - eye;
    if (to.x * to.x + to.z * to.z > reach * reach) continue;
    pools.push_back({PoolShape::Round, head, Vec3(def.lamp_radius, 0, 0), Vec3(0, 0, def.lamp_radius),
                     kLampLight * (kLampStrength * lamps)});
  }
  for (const Mat4& car : cars) {
    const Vec3 ahead = flat(Vec3(car[2])), right = flat(Vec3(car[0]));
    const Vec3 centre = Vec3(car[3]) + ahead * (kCarNose + 0.5f * def.beam_length) + Vec3(0, def.lift, 0);
    pools.push_back({PoolShape::Beam, centre, ahead * (0.5f * def.beam_length), right * (0.5f * def.beam_width),
                     kBeamLight * (kBeamStrength * lamps)});
  }
  return pools;
}

std::vector<Mat4> headlight_cars(const World& world) {
  std::vector<Mat4> cars;
  for (const CarController* c : world.find_components<CarController>()) {
    if (c->enabled()) cars.push_back(c->object().world_matrix());
  }
  return cars;
}

LightPools::~LightPools() {
  if (program_ != 0) glDeleteProgram(program_);
  if (texture_ != 0) glDeleteTextures(1, &texture_);
  if (vbo_ != 0) glDeleteBuffers(1, &vbo_);
  if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
}

bool LightPools::init(std::string& error) {
  program_ = build_program("", kPoolVertex, kPoolFragment, error);
  if (program_ == 0) return false;
  view_proj_ = glGetUniformLocation(program_, "u_view_proj");
  eye_ = glGetUniformLocation(program_, "u_eye");
  fog_ = glGetUniformLocation(program_, "u_fog");
  glUseProgram(program_);
  glUniform1i(glGetUniformLocation(program_, "u_falloff"), 0);
  glUseProgram(0);

  const std::vector<std::uint8_t> pixels = falloff_pixels();
  texture_ = make_clamped_texture(GL_RG8, kFalloffSize, kFalloffSize, GL_RG, pixels.data());

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  constexpr GLsizei stride = kFloatsPerVertex * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(5 * sizeof(float)));
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  return true;
}

void LightPools::draw(const std::vector<DrawShape>& shapes, const Mat4& view_proj, Vec3 eye, const SceneLight& light,
                      float reach) {
  const std::vector<LightPool> pools = light_pools(shapes, cars_, eye, light.lamps, reach);
  if (pools.empty() || program_ == 0) return;
  vertices_.clear();
  for (const LightPool& p : pools) {
    const float beam = p.shape == PoolShape::Beam ? 1.0f : 0.0f;
    // Two triangles; v runs along (a beam's from the car outwards), u across.
    const std::array corners{Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 0}, Vec2{1, 1}, Vec2{0, 1}};
    for (const Vec2 uv : corners) {
      push_vertex(vertices_, p.centre + p.across * (2 * uv.x - 1) + p.along * (2 * uv.y - 1), uv, p.color, beam);
    }
  }
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
               GL_STREAM_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  // Pulled towards the eye so the flat quad never fights the kerbs' tops far off.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -2.0f);
  glEnable(GL_BLEND);
  // Added light. (Scaling what lies there by its albedo would be truer, but a colour
  // buffer of bytes caps that at twice the night's dark, too faint to read as a lamp.)
  glBlendFunc(GL_ONE, GL_ONE);
  glUseProgram(program_);
  glUniformMatrix4fv(view_proj_, 1, GL_FALSE, glm::value_ptr(view_proj));
  glUniform3fv(eye_, 1, glm::value_ptr(eye));
  glUniform1f(fog_, 1.0f / std::max(light.fog_distance, 1.0f));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size() / kFloatsPerVertex));
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glUseProgram(0);
  glDisable(GL_BLEND);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

}  // namespace dealership
