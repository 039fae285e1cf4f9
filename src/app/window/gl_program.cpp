/*
 * Compiles a vertex and a fragment shader behind a shared prelude and links them into a program,
 * returning 0 with the reason in error on failure. It needs a current GL context.
 */
#include "app/window/gl_program.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>

#include <string>

namespace dealership {
namespace {

// The driver's log of a shader or program whose status query said no; "" when it said yes.
template <class Query, class Log>
std::string failure_log(unsigned id, GLenum status, Query query, Log log_of) {
  // Starts at 0 so that a query which writes nothing counts as a failure.
  GLint ok = 0;
  query(id, status, &ok);
  if (ok) return {};
  char log[2048] = {};
  log_of(id, sizeof log, nullptr, log);
  // An empty log must not be returned here, because callers read an empty string as success.
  return log[0] != '\0' ? std::string(log) : std::string("failed, with no log");
}

unsigned compile_stage(unsigned kind, const std::string& source, std::string& error) {
  const unsigned shader = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  const std::string log = failure_log(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog);
  // Keeps the first failure: if both stages fail, the vertex shader's message stays.
  if (!log.empty() && error.empty()) error = (kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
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
    const std::string log = failure_log(program, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog);
    if (!log.empty()) {
      error = "shader program: " + log;
      glDeleteProgram(program);
      program = 0;
    }
  }
  // Shaders still attached to a linked program are only marked here and go when it does, so the
  // program stays usable.
  glDeleteShader(vs);
  glDeleteShader(fs);
  return program;
}

}  // namespace dealership
