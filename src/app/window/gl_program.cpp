#include "app/window/gl_program.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>

namespace dealership {
namespace {

unsigned compile_stage(unsigned kind, const std::string& source, std::string& error) {
  const unsigned shader = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
  }
  return shader;
}

}  // namespace

unsigned build_program(std::string_view prelude, std::string_view vertex, std::string_view fragment,
                       std::string& error) {
  error.clear();
  const unsigned vs = compile_stage(GL_VERTEX_SHADER, std::string(prelude) + std::string(vertex), error);
  const unsigned fs = compile_stage(GL_FRAGMENT_SHADER, std::string(prelude) + std::string(fragment), error);
  unsigned program = 0;
  if (error.empty()) {
    program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
      char log[2048] = {};
      glGetProgramInfoLog(program, sizeof log, nullptr, log);
      error = std::string("shader program: ") + log;
      glDeleteProgram(program);
      program = 0;
    }
  }
  glDeleteShader(vs);
  glDeleteShader(fs);
  return program;
}

}  // namespace dealership
