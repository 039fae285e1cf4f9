#include "app/window/gl_renderer.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>

#include <algorithm>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>

#include "app/window/primitive_meshes.h"
#include "app/window/quality_levels.h"

namespace dealership {
namespace {

constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
// Per instance: the model matrix, its normal matrix (inverse transpose, from the CPU:
// an inverse per vertex is costly on software GL) and the colour.
layout(location = 2) in mat4 i_model;
layout(location = 6) in vec3 i_normal0;
layout(location = 7) in vec3 i_normal1;
layout(location = 8) in vec3 i_normal2;
layout(location = 9) in vec4 i_color;   // alpha: the brake glow
layout(location = 10) in vec3 a_color;
layout(location = 11) in float a_kind;  // 0 own colour, 1 tinted by the shape, 2 lamp, 3 brake lamp
uniform mat4 u_view_proj;
uniform vec3 u_sun;
uniform float u_ambient;
uniform float u_sun_strength;
out vec3 v_world;
out vec3 v_lit;
void main() {
  vec4 world = i_model * vec4(a_position, 1.0);
  v_world = world.xyz;
  // Lit per vertex: exact on the boxes' flat faces, smooth enough on the round ones,
  // and it keeps the per-pixel work (software GL's main cost) to the fog.
  vec3 n = normalize(mat3(i_normal0, i_normal1, i_normal2) * a_normal);
  float diffuse = max(dot(n, -normalize(u_sun)), 0.0);
  // A little sky light from above keeps the shaded sides readable.
  float sky = 0.15 * (n.y * 0.5 + 0.5);
  vec3 base = a_kind == 1.0 ? a_color * i_color.rgb : a_color;
  v_lit = base * (u_ambient + sky + (1.0 - u_ambient) * u_sun_strength * diffuse);
  if (a_kind == 2.0) v_lit = mix(v_lit, a_color, 0.6);
  if (a_kind == 3.0) v_lit = mix(v_lit, vec3(1.0, 0.15, 0.1), i_color.a);
  gl_Position = u_view_proj * world;
}
)";

constexpr const char* kFragmentShader = R"(#version 330 core
in vec3 v_world;
in vec3 v_lit;
uniform vec3 u_sky;
uniform vec3 u_eye;
uniform float u_fog;
out vec4 frag;
void main() {
  // Per pixel: a ground quad's corners lie far off, so fog by vertex would be wrong.
  float fog = clamp(length(v_world - u_eye) / u_fog, 0.0, 1.0);
  frag = vec4(mix(v_lit, u_sky, fog * fog), 1.0);
}
)";

unsigned compile(GLenum kind, const char* source, std::string& error) {
  const unsigned shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string("shader: ") + log;
  }
  return shader;
}

// One instance's attributes, as the vertex shader reads them.
struct Instance {
  float model[16];
  float normal[9];
  float color[4];
};
constexpr int kInstanceFloats = sizeof(Instance) / sizeof(float);

Instance instance_of(const DrawShape& shape) {
  Instance in;
  const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(shape.transform)));
  std::memcpy(in.model, glm::value_ptr(shape.transform), sizeof in.model);
  std::memcpy(in.normal, glm::value_ptr(normal), sizeof in.normal);
  std::memcpy(in.color, glm::value_ptr(shape.color), sizeof in.color);
  in.color[3] = shape.glow;
  return in;
}

// Until textures come: each surface's own colour, and how the shape's colour acts on it.
struct SurfaceLook {
  Vec3 color;
  float kind;
};
constexpr std::array<SurfaceLook, static_cast<std::size_t>(Surface::Count)> kSurfaceLooks{{
    {{1, 1, 1}, 1}, {{1, 1, 1}, 1}, {{0.2f, 0.27f, 0.34f}, 0}, {{0.8f, 0.82f, 0.85f}, 0},
    {{0.1f, 0.1f, 0.11f}, 0}, {{1, 1, 1}, 2}, {{0.55f, 0.06f, 0.05f}, 3}, {{0.93f, 0.76f, 0.6f}, 0},
    {{1, 1, 1}, 1}, {{1, 1, 1}, 0}, {{0.25f, 0.25f, 0.27f}, 0}, {{0.62f, 0.62f, 0.6f}, 0},
    {{0.75f, 0.75f, 0.72f}, 0}, {{0.3f, 0.55f, 0.25f}, 0}, {{0.86f, 0.8f, 0.7f}, 0}, {{0.45f, 0.24f, 0.2f}, 0},
    {{0.6f, 0.44f, 0.28f}, 0}, {{0.42f, 0.3f, 0.18f}, 0}, {{0.3f, 0.55f, 0.22f}, 0}, {{0.58f, 0.6f, 0.64f}, 0},
    {{0.95f, 0.95f, 0.92f}, 0}, {{0.95f, 0.82f, 0.2f}, 0},
}};

// A model's parts as one vertex list: position, normal, colour, colour kind. The unit
// primitives take the shape's colour alone whatever they are made of.
MeshData flatten(const Model& model, bool unit, std::vector<float>& vertices) {
  MeshData m;
  vertices.clear();
  for (const ModelPart& part : model.parts) {
    const SurfaceLook look = unit ? SurfaceLook{{1, 1, 1}, 1} : kSurfaceLooks[static_cast<std::size_t>(part.surface)];
    const auto base = static_cast<unsigned>(vertices.size() / 10);
    for (const ModelVertex& v : part.vertices) {
      const Vec3 c = Vec3(v.color) * look.color;
      vertices.insert(vertices.end(), {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z,
                                       c.r, c.g, c.b, look.kind});
    }
    for (std::uint32_t i : part.indices) m.indices.push_back(base + i);
  }
  return m;
}

}  // namespace

GlRenderer::~GlRenderer() {
  release_offscreen();
  if (instance_vbo_ != 0) glDeleteBuffers(1, &instance_vbo_);
  for (Mesh& m : meshes_) {
    if (m.vao == 0) continue;
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
    glDeleteVertexArrays(1, &m.vao);
  }
  if (program_ != 0) glDeleteProgram(program_);
}

GlRenderer::Mesh GlRenderer::upload(const std::vector<float>& vertices, const std::vector<unsigned>& indices) {
  Mesh m;
  glGenVertexArrays(1, &m.vao);
  glBindVertexArray(m.vao);
  glGenBuffers(1, &m.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &m.ebo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)),
               indices.data(), GL_STATIC_DRAW);
  const GLsizei stride = 10 * sizeof(float);
  const auto at = [](std::size_t floats) { return reinterpret_cast<const void*>(floats * sizeof(float)); };
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(3));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(10, 3, GL_FLOAT, GL_FALSE, stride, at(6));
  glEnableVertexAttribArray(10);
  glVertexAttribPointer(11, 1, GL_FLOAT, GL_FALSE, stride, at(9));
  glEnableVertexAttribArray(11);
  glBindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
  for (unsigned a = 2; a <= 9; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
  m.index_count = static_cast<int>(indices.size());
  return m;
}

void GlRenderer::bind_instances(std::size_t byte_offset) {
  const auto at = [byte_offset](std::size_t floats) {
    return reinterpret_cast<const void*>(byte_offset + floats * sizeof(float));
  };
  const GLsizei stride = sizeof(Instance);
  for (unsigned c = 0; c < 4; ++c) glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, stride, at(4 * c));
  for (unsigned c = 0; c < 3; ++c) glVertexAttribPointer(6 + c, 3, GL_FLOAT, GL_FALSE, stride, at(16 + 3 * c));
  glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, at(25));
}

bool GlRenderer::init() {
  const unsigned vs = compile(GL_VERTEX_SHADER, kVertexShader, error_);
  const unsigned fs = compile(GL_FRAGMENT_SHADER, kFragmentShader, error_);
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint linked = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &linked);
  if (!linked && error_.empty()) error_ = "shader program did not link";
  if (!error_.empty()) return false;
  u_view_proj_ = glGetUniformLocation(program_, "u_view_proj");
  u_sun_ = glGetUniformLocation(program_, "u_sun");
  u_ambient_ = glGetUniformLocation(program_, "u_ambient");
  u_sun_strength_ = glGetUniformLocation(program_, "u_sun_strength");
  u_sky_ = glGetUniformLocation(program_, "u_sky");
  u_eye_ = glGetUniformLocation(program_, "u_eye");
  u_fog_ = glGetUniformLocation(program_, "u_fog");
  glGenBuffers(1, &instance_vbo_);
  std::vector<float> vertices;
  for (const Model& model : models()) {
    const bool unit = model.name == "box" || model.name == "cylinder" || model.name == "sphere";
    const MeshData m = flatten(model, unit, vertices);
    meshes_.push_back(upload(vertices, m.indices));
  }
  return true;
}

void GlRenderer::release_offscreen() {
  if (fbo_ != 0) glDeleteFramebuffers(1, &fbo_);
  if (fbo_color_ != 0) glDeleteRenderbuffers(1, &fbo_color_);
  if (fbo_depth_ != 0) glDeleteRenderbuffers(1, &fbo_depth_);
  fbo_ = fbo_color_ = fbo_depth_ = 0;
  fbo_width_ = fbo_height_ = 0;
}

bool GlRenderer::ensure_offscreen(int width_px, int height_px) {
  if (fbo_ != 0 && fbo_width_ == width_px && fbo_height_ == height_px) return true;
  release_offscreen();
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glGenRenderbuffers(1, &fbo_color_);
  glBindRenderbuffer(GL_RENDERBUFFER, fbo_color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_px, height_px);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, fbo_color_);
  glGenRenderbuffers(1, &fbo_depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, fbo_depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_px, height_px);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, fbo_depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    release_offscreen();
    return false;
  }
  fbo_width_ = width_px;
  fbo_height_ = height_px;
  return true;
}

void GlRenderer::draw(const std::vector<DrawShape>& shapes, const Mat4& view, const Mat4& projection, Vec3 eye,
                      const SceneLight& light, int width_px, int height_px, float render_scale) {
  const PixelSize window{std::max(width_px, 1), std::max(height_px, 1)};
  const PixelSize target = render_size(window, render_scale);
  const bool offscreen = target != window && ensure_offscreen(target.width, target.height);
  if (!offscreen && fbo_ != 0) release_offscreen();   // back at full size: give the memory back
  const PixelSize drawn = offscreen ? target : window;
  glBindFramebuffer(GL_FRAMEBUFFER, offscreen ? fbo_ : 0);
  glViewport(0, 0, drawn.width, drawn.height);
  glClearColor(light.sky_color.r, light.sky_color.g, light.sky_color.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!shapes.empty()) draw_shapes(shapes, projection * view, eye, light);
  if (offscreen) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, drawn.width, drawn.height, 0, 0, window.width, window.height, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, window.width, window.height);
  }
}

void GlRenderer::draw_shapes(const std::vector<DrawShape>& shapes, const Mat4& view_proj, Vec3 eye,
                             const SceneLight& light) {
  glEnable(GL_DEPTH_TEST);
  // Meshes wind counter-clockwise from outside; the view mirrors Z (left-handed
  // scene), which turns that clockwise on screen. Culling halves the raster work.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  glUseProgram(program_);
  glUniformMatrix4fv(u_view_proj_, 1, GL_FALSE, glm::value_ptr(view_proj));
  glUniform3fv(u_sun_, 1, glm::value_ptr(light.sun_direction));
  glUniform1f(u_ambient_, light.ambient);
  glUniform1f(u_sun_strength_, light.sun_strength);
  glUniform3fv(u_sky_, 1, glm::value_ptr(light.sky_color));
  glUniform3fv(u_eye_, 1, glm::value_ptr(eye));
  glUniform1f(u_fog_, light.fog_distance);
  // One upload for the frame, grouped by model, then one instanced draw per group.
  const std::array<ModelId, 3> units{find_model("box"), find_model("cylinder"), find_model("sphere")};
  const auto mesh_of = [&](const DrawShape& shape) -> std::size_t {
    return shape.model != kNoModel ? shape.model : units[static_cast<std::size_t>(shape.kind)];
  };
  std::vector<std::size_t> counts(meshes_.size(), 0);
  for (const DrawShape& shape : shapes) ++counts[mesh_of(shape)];
  std::vector<std::size_t> starts(meshes_.size(), 0);
  for (std::size_t k = 1; k < meshes_.size(); ++k) starts[k] = starts[k - 1] + counts[k - 1];
  std::vector<std::size_t> next = starts;
  staging_.resize(shapes.size() * kInstanceFloats);
  // Nearest first within each group: on software GL the depth test then skips the
  // shading of what lies behind (a building behind a building), the frame's main cost.
  order_.resize(shapes.size());
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    order_[i] = {glm::length(Vec3(shapes[i].transform[3]) - eye), static_cast<std::uint32_t>(i)};
  }
  std::sort(order_.begin(), order_.end());
  for (const auto& [distance, i] : order_) {
    const DrawShape& shape = shapes[i];
    const Instance in = instance_of(shape);
    std::memcpy(&staging_[next[mesh_of(shape)]++ * kInstanceFloats], &in, sizeof in);
  }
  glBindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging_.size() * sizeof(float)), staging_.data(),
               GL_STREAM_DRAW);
  for (std::size_t k = 0; k < meshes_.size(); ++k) {
    if (counts[k] == 0) continue;
    const Mesh& mesh = meshes_[k];
    glBindVertexArray(mesh.vao);
    bind_instances(starts[k] * sizeof(Instance));
    glDrawElementsInstanced(GL_TRIANGLES, mesh.index_count, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(counts[k]));
  }
  glBindVertexArray(0);
  glUseProgram(0);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glDisable(GL_DEPTH_TEST);
}

}  // namespace dealership
