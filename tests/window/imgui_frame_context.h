// An ImGui context for tests that run interface frames without a window: a display
// of the given size and a built font atlas, destroyed with the fixture.
#pragma once

#include <imgui.h>

#include "platform/math.h"

namespace dealership::testing {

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
  ImGuiFrameContext(const ImGuiFrameContext&) = delete;
  ImGuiFrameContext& operator=(const ImGuiFrameContext&) = delete;
};

}  // namespace dealership::testing
