// An ImGui context for tests that run interface frames without a window: a display
// of the given size and a built font atlas, destroyed with the fixture.
#pragma once

#include <imgui.h>

#include "platform/math.h"

namespace dealership::testing {

// The canvas's reference size: one pixel per unit.
inline constexpr Vec2 kWindow{1280, 720};

struct ImGuiFrameContext {
  explicit ImGuiFrameContext(Vec2 display) {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(display.x, display.y);
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  }
  ~ImGuiFrameContext() { ImGui::DestroyContext(); }
  // One interface frame of 1/60 s with the mouse at `mouse`, its left button held or not.
  template <class Draw>
  void frame(Vec2 mouse, bool button_down, Draw&& draw) {
    ImGuiIO& io = ImGui::GetIO();
    io.DeltaTime = 1.0f / 60.0f;
    io.MousePos = ImVec2(mouse.x, mouse.y);
    io.MouseDown[0] = button_down;
    ImGui::NewFrame();
    draw();
    ImGui::EndFrame();
  }
  ImGuiFrameContext(const ImGuiFrameContext&) = delete;
  ImGuiFrameContext& operator=(const ImGuiFrameContext&) = delete;
};

}  // namespace dealership::testing
