#include "app/window/view_stretch.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>

#include "app/window/gl_program.h"

namespace dealership {
namespace {

// Two triangles from the vertex number alone: a quad the driver can walk row by row.
constexpr const char* kStretchVertex = R"(#version 330 core
out vec2 v_uv;
void main() {
  v_uv = vec2(gl_VertexID & 1, gl_VertexID >> 1);
  gl_Position = vec4(v_uv * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kStretchFragment = R"(#version 330 core
in vec2 v_uv;
uniform sampler2D u_view;
out vec4 frag;
void main() { frag = vec4(texture(u_view, v_uv).rgb, 1.0); }
)";

}  // namespace

ViewStretch::~ViewStretch() {
  if (program_ != 0) glDeleteProgram(program_);
  if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
}

bool ViewStretch::init(std::string& error) {
  program_ = build_program("", kStretchVertex, kStretchFragment, error);
  if (program_ == 0) return false;
  glUseProgram(program_);
  glUniform1i(glGetUniformLocation(program_, "u_view"), 0);
  glUseProgram(0);
  glGenVertexArrays(1, &vao_);
  return true;
}

void ViewStretch::draw(unsigned texture, PixelSize view, PixelSize window) const {
  glViewport(0, 0, window.width, window.height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Any ratio other than a whole number is blended, or its rows and columns would jitter.
  const GLint filter = stretches_by_whole_pixels(view, window) ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glUseProgram(program_);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glBindVertexArray(0);
  glUseProgram(0);
  glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace dealership
