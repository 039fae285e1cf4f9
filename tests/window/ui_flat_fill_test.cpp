// The interface's plain shapes go to the flat program in runs that end inside their draw
// list, and nothing that needs the font atlas is drawn inside one (else text would show
// as solid boxes and a list could leave the next one flat).
#include <gtest/gtest.h>

#include "imgui_frame_context.h"

#include <imgui.h>

#include <string>

#include "app/window/hud.h"
#include "app/window/ui_flat_fill.h"
#include "app/window/ui_panels.h"
#include "scenes/town_fixture.h"

namespace dealership {
namespace {

using testing::kWindow;

struct RunCount {
  int flat_vertices = 0, textured_vertices = 0;
  int textured_in_runs = 0;   // vertices that would sample the atlas inside a flat run
};

// Walks every list of the frame: a run opens at the flat callback and closes at
// ImGui's reset; inside one only the atlas's white texel may be sampled.
RunCount check_runs(const ImDrawData& data) {
  RunCount count;
  const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
  for (int l = 0; l < data.CmdListsCount; ++l) {
    const ImDrawList& list = *data.CmdLists[l];
    bool flat = false;
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      if (cmd.UserCallback == ImDrawCallback_ResetRenderState) {
        EXPECT_TRUE(flat) << "a reset with no run open in " << list._OwnerName;
        flat = false;
        continue;
      }
      if (cmd.UserCallback != nullptr) {
        EXPECT_FALSE(flat) << "a run opened inside another in " << list._OwnerName;
        flat = true;
        continue;
      }
      for (unsigned i = 0; i < cmd.ElemCount; ++i) {
        const ImDrawVert& v = list.VtxBuffer[cmd.VtxOffset + list.IdxBuffer[cmd.IdxOffset + i]];
        const bool plain = v.uv.x == white.x && v.uv.y == white.y && cmd.TextureId == ImGui::GetIO().Fonts->TexID;
        if (flat) {
          ++(plain ? count.flat_vertices : count.textured_in_runs);
        } else if (!plain) {
          ++count.textured_vertices;
        }
      }
    }
    EXPECT_FALSE(flat) << list._OwnerName << " ends with its run open";
  }
  return count;
}

struct FlatFillTest : ::testing::Test {
  testing::Town town;
  UiPanels panels;
  UiFlatFill fill;
  testing::ImGuiFrameContext imgui{kWindow};

  FlatFillTest() {
    // A texture id of its own, so pictures and the atlas tell apart.
    ImGui::GetIO().Fonts->SetTexID(reinterpret_cast<ImTextureID>(std::intptr_t{1}));
    panels.set_flat_fill(&fill);
  }
  void show(const std::string& name) {
    GameObject* canvas = town.world.find_path("Town/Canvas");
    canvas->for_each_in_tree([&](GameObject& g) {
      if (g.name != name) return;
      for (GameObject* o = &g; o && o != canvas; o = o->parent_object()) o->set_active(true);
    });
  }
  RunCount frame() {
    SceneDrawing scene;
    scene.shapes.push_back(DrawShape{ShapeKind::Box, Mat4(1.0f), Vec4(0.5f, 0.5f, 0.5f, 1)});
    ImGui::GetIO().DeltaTime = 1.0f / 60.0f;
    ImGui::NewFrame();
    draw_under_panels(town.world, HudState{.rain = 1.0f, .flat_fill = &fill}, scene, kWindow);
    panels.draw(town.world, kWindow, nullptr);
    ImGui::Render();
    return check_runs(*ImGui::GetDrawData());
  }
};

// The town's HUD with the hints, the map and rain, then each screen over it: the car
// sheet (bars, a picture), a conversation (bubbles), the pause panel (sliders, ticks).
TEST_F(FlatFillTest, ShapesAreFlatAndTextIsNot) {
  for (const char* screen : {"", "carBuyPanel", "SaleTalkPanel", "PausePanel"}) {
    SCOPED_TRACE(screen);
    if (*screen != '\0') show(screen);
    const RunCount count = frame();
    EXPECT_EQ(count.textured_in_runs, 0);
    EXPECT_GT(count.flat_vertices, 1000);
    EXPECT_GT(count.textured_vertices, 100);
  }
}

}  // namespace
}  // namespace dealership
