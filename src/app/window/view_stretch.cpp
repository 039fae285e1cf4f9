/*
 * Draws a texture over the whole window with a quad whose corners the vertex shader computes, so
 * there is no vertex buffer. init() must succeed before draw(), and both need the GL context
 * current, as does the destructor.
 */
#include "app/window/view_stretch.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>

#include "app/window/gl_program.h"

namespace dealership {
namespace {

// Two triangles from the vertex number alone: a quad the driver can walk row by row.
constexpr const char* kStretchVertex = R"(#version 330 core
uniform float u_upside_down;   // 1: the view's top row at the target's bottom
out vec2 v_uv;
void main() {
  vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1);
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
  v_uv = vec2(corner.x, mix(corner.y, 1.0 - corner.y, u_upside_down));
}
)";

constexpr const char* kStretchFragment = R"(#version 330 core
in vec2 v_uv;
uniform sampler2D u_view;
out vec4 frag;
// The texel as it is (the view's alpha is 1): software GL's fast path copies it whole;
// setting alpha apart takes another of its paths, which swaps red and blue (Mesa 22.3).
void main() { frag = texture(u_view, v_uv); }
)";

}  // namespace

ViewStretch::~ViewStretch() {
  // Both names stay 0 until init() makes them, so an object never initialised makes no GL calls
  // here.
  if (program_ != 0) glDeleteProgram(program_);
  if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
}

bool ViewStretch::init(std::string& error) {
  program_ = build_program("", kStretchVertex, kStretchFragment, error);
  if (program_ == 0) return false;
  glUseProgram(program_);
  // The sampler keeps unit 0 in the program's state, so it is set once; draw() binds the view to
  // that same unit.
  glUniform1i(glGetUniformLocation(program_, "u_view"), 0);
  upside_down_ = glGetUniformLocation(program_, "u_upside_down");
  glUseProgram(0);
  // Left without attributes, but a core profile context draws nothing unless a vertex array is
  // bound.
  glGenVertexArrays(1, &vao_);
  return true;
}

void ViewStretch::draw(unsigned texture, PixelSize view, PixelSize window, Rows rows) const {
  glViewport(0, 0, window.width, window.height);
  // These switches are not restored afterwards; later drawing has to set the state it needs.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Any ratio other than a whole number is blended, or its rows and columns would jitter.
  const GLint filter = stretches_by_whole_pixels(view, window) ? GL_NEAREST : GL_LINEAR;
  // The filter is stored in the texture itself and stays after the draw. Neither choice reads
  // mipmaps.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glUseProgram(program_);
  glUniform1f(upside_down_, rows == Rows::UpsideDown ? 1.0f : 0.0f);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glBindVertexArray(0);
  glUseProgram(0);
  glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace dealership
