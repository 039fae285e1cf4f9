#include "app/window/ui_flat_fill.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>
#include <imgui.h>

#include <string>

#include "app/window/gl_program.h"

namespace dealership {
namespace {

// ImGui's vertex layout as its renderer binds it; the slots come in as defines.
constexpr const char* kFlatVertex = R"(
layout(location = POSITION_SLOT) in vec2 Position;
layout(location = COLOR_SLOT) in vec4 Color;
uniform mat4 ProjMtx;
out vec4 v_color;
void main() {
  v_color = Color;
  gl_Position = ProjMtx * vec4(Position, 0.0, 1.0);
}
)";

constexpr const char* kFlatFragment = R"(
in vec4 v_color;
out vec4 frag;
void main() { frag = v_color; }
)";

}  // namespace

UiFlatFill::~UiFlatFill() {
  if (program_ != 0) glDeleteProgram(program_);
}

void UiFlatFill::use(const ImDrawList*, const ImDrawCmd* command) {
  static_cast<UiFlatFill*>(command->UserCallbackData)->bind();
}

bool UiFlatFill::bind() {
  if (failed_) return false;
  GLint imgui_program = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &imgui_program);
  if (imgui_program == 0 || static_cast<unsigned>(imgui_program) == program_) return program_ != 0;
  const auto program = static_cast<GLuint>(imgui_program);
  if (program_ == 0) {
    const GLint position = glGetAttribLocation(program, "Position");
    const GLint color = glGetAttribLocation(program, "Color");
    std::string error;
    if (position >= 0 && color >= 0) {
      const std::string prelude = "#version 330 core\n#define POSITION_SLOT " + std::to_string(position) +
                                  "\n#define COLOR_SLOT " + std::to_string(color) + "\n";
      program_ = build_program(prelude, kFlatVertex, kFlatFragment, error);
    }
    if (program_ == 0) {
      failed_ = true;   // ImGui's own program draws the shapes, as before
      return false;
    }
    projection_ = glGetUniformLocation(program_, "ProjMtx");
  }
  if (program != imgui_program_) {
    imgui_program_ = program;
    imgui_projection_ = glGetUniformLocation(program, "ProjMtx");
  }
  // The same projection ImGui's renderer set up for this frame.
  GLfloat projection[16];
  glGetUniformfv(program, imgui_projection_, projection);
  glUseProgram(program_);
  glUniformMatrix4fv(projection_, 1, GL_FALSE, projection);
  return true;
}

void FlatRun::shapes(ImDrawList* draw) {
  if (fill_ == nullptr || draw == open_) return;
  textured();
  draw->AddCallback(&UiFlatFill::use, fill_);
  // Thin lines take their soft edge from the atlas unless drawn as edge triangles.
  open_flags_ = draw->Flags;
  draw->Flags &= ~ImDrawListFlags_AntiAliasedLinesUseTex;
  open_ = draw;
}

void FlatRun::textured() {
  if (open_ == nullptr) return;
  // ImGui's renderer sets its own state (and program) up again.
  open_->AddCallback(ImDrawCallback_ResetRenderState, nullptr);
  open_->Flags = open_flags_;
  open_ = nullptr;
}

}  // namespace dealership
