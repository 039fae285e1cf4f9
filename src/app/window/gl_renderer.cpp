#include "app/window/gl_renderer.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>

#include <glm/gtc/type_ptr.hpp>

#include "app/window/primitive_meshes.h"

namespace dealership {
namespace {

constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
uniform mat4 u_model;
uniform mat4 u_view_proj;
uniform mat3 u_normal;
out vec3 v_normal;
out vec3 v_world;
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  v_world = world.xyz;
  v_normal = u_normal * a_normal;
  gl_Position = u_view_proj * world;
}
)";

constexpr const char* kFragmentShader = R"(#version 330 core
in vec3 v_normal;
in vec3 v_world;
uniform vec4 u_color;
uniform vec3 u_sun;
uniform float u_ambient;
uniform vec3 u_sky;
uniform vec3 u_eye;
uniform float u_fog;
out vec4 frag;
void main() {
  vec3 n = normalize(v_normal);
  float diffuse = max(dot(n, -normalize(u_sun)), 0.0);
  // A little sky light from above keeps the shaded sides readable.
  float sky = 0.15 * (n.y * 0.5 + 0.5);
  vec3 lit = u_color.rgb * (u_ambient + sky + (1.0 - u_ambient) * diffuse);
  float fog = clamp(length(v_world - u_eye) / u_fog, 0.0, 1.0);
  frag = vec4(mix(lit, u_sky, fog * fog), u_color.a);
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

}  // namespace

GlRenderer::~GlRenderer() {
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
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                        reinterpret_cast<const void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(1);
  glBindVertexArray(0);
  m.index_count = static_cast<int>(indices.size());
  return m;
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
  u_model_ = glGetUniformLocation(program_, "u_model");
  u_normal_ = glGetUniformLocation(program_, "u_normal");
  u_view_proj_ = glGetUniformLocation(program_, "u_view_proj");
  u_color_ = glGetUniformLocation(program_, "u_color");
  u_sun_ = glGetUniformLocation(program_, "u_sun");
  u_ambient_ = glGetUniformLocation(program_, "u_ambient");
  u_sky_ = glGetUniformLocation(program_, "u_sky");
  u_eye_ = glGetUniformLocation(program_, "u_eye");
  u_fog_ = glGetUniformLocation(program_, "u_fog");
  const MeshData meshes[3] = {box_mesh(), cylinder_mesh(16), sphere_mesh(16, 10)};
  for (int i = 0; i < 3; ++i) meshes_[i] = upload(meshes[i].vertices, meshes[i].indices);
  return true;
}

void GlRenderer::draw(const std::vector<DrawShape>& shapes, const Mat4& view, const Mat4& projection, Vec3 eye,
                      const SceneLight& light, int width_px, int height_px) {
  glViewport(0, 0, width_px, height_px);
  glClearColor(light.sky_color.r, light.sky_color.g, light.sky_color.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  // The view mirrors Z (left-handed scene), which flips winding: draw both faces.
  glDisable(GL_CULL_FACE);
  glUseProgram(program_);
  const Mat4 view_proj = projection * view;
  glUniformMatrix4fv(u_view_proj_, 1, GL_FALSE, glm::value_ptr(view_proj));
  glUniform3fv(u_sun_, 1, glm::value_ptr(light.sun_direction));
  glUniform1f(u_ambient_, light.ambient);
  glUniform3fv(u_sky_, 1, glm::value_ptr(light.sky_color));
  glUniform3fv(u_eye_, 1, glm::value_ptr(eye));
  glUniform1f(u_fog_, light.fog_distance);
  for (const DrawShape& shape : shapes) {
    const Mesh& mesh = meshes_[static_cast<int>(shape.kind)];
    glBindVertexArray(mesh.vao);
    glUniformMatrix4fv(u_model_, 1, GL_FALSE, glm::value_ptr(shape.model));
    // Per shape on the CPU: a matrix inverse per vertex is costly on software GL.
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(shape.model)));
    glUniformMatrix3fv(u_normal_, 1, GL_FALSE, glm::value_ptr(normal));
    glUniform4fv(u_color_, 1, glm::value_ptr(shape.color));
    glDrawElements(GL_TRIANGLES, mesh.index_count, GL_UNSIGNED_INT, nullptr);
  }
  glBindVertexArray(0);
  glUseProgram(0);
  glDisable(GL_DEPTH_TEST);
}

}  // namespace dealership
