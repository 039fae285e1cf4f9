// The interface turned upside down for a composed frame: every vertex and clip rect
// mirrored about the display's middle row, so the picture lands right way up once the
// frame's rows are read back bottom first (a wrong mirror cuts text off at its clip
// rects or leaves panels at the wrong height).
#include <gtest/gtest.h>

#include "imgui_frame_context.h"

#include <imgui.h>

#include <algorithm>

#include "app/window/ui_upside_down.h"

namespace dealership {
namespace {

TEST(UiUpsideDown, MirrorsVerticesAndClipRectsAboutTheMiddleRow) {
  testing::ImGuiFrameContext context(testing::kWindow);
  ImGui::NewFrame();
  ImDrawList* draw = ImGui::GetBackgroundDrawList();
  draw->PushClipRect(ImVec2(10, 20), ImVec2(300, 70));
  draw->AddRectFilled(ImVec2(10, 20), ImVec2(300, 60), IM_COL32_WHITE);
  draw->PopClipRect();
  ImGui::Render();
  ImDrawData& data = *ImGui::GetDrawData();
  const ImDrawList& list = *data.CmdLists[0];
  ASSERT_GT(list.VtxBuffer.Size, 0);

  turn_upside_down(data);
  float top = 1e9f, bottom = -1e9f;
  for (const ImDrawVert& v : list.VtxBuffer) {
    top = std::min(top, v.pos.y);
    bottom = std::max(bottom, v.pos.y);
  }
  EXPECT_FLOAT_EQ(top, 720.0f - 60.0f);
  EXPECT_FLOAT_EQ(bottom, 720.0f - 20.0f);
  const ImVec4 clip = list.CmdBuffer[0].ClipRect;
  EXPECT_FLOAT_EQ(clip.y, 720.0f - 70.0f);   // its top is still above its bottom
  EXPECT_FLOAT_EQ(clip.w, 720.0f - 20.0f);
  EXPECT_FLOAT_EQ(clip.x, 10.0f);

  turn_upside_down(data);   // twice is the frame as built
  EXPECT_FLOAT_EQ(list.CmdBuffer[0].ClipRect.y, 20.0f);
  EXPECT_FLOAT_EQ(list.CmdBuffer[0].ClipRect.w, 70.0f);
}

}  // namespace
}  // namespace dealership
