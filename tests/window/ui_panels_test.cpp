// The panels drawn by ImGui without a GPU: a context with a built font atlas is enough
// to lay out, hover and click.
#include <gtest/gtest.h>

#include "imgui_frame_context.h"

#include <imgui.h>

#include "app/window/ui_layout.h"
#include "app/window/ui_panels.h"
#include "platform/scene/world.h"
#include "platform/ui/widgets.h"
#include "town_scene.h"

namespace dealership {
namespace {

struct UiPanelsTest : ::testing::Test {
  World world;
  TownScene town = build_town_scene(world);
  UiPanels panels;
  // The window is twice the canvas's reference size: every rect doubles.
  Vec2 window{2560, 1440};
  testing::ImGuiFrameContext imgui{window};


  void frame(Vec2 mouse, bool button_down) {
    ImGuiIO& io = ImGui::GetIO();
    io.DeltaTime = 1.0f / 60.0f;
    io.MousePos = ImVec2(mouse.x, mouse.y);
    io.MouseDown[0] = button_down;
    ImGui::NewFrame();
    panels.draw(world, window, nullptr);
    ImGui::EndFrame();
  }
  void click(Vec2 at) {
    frame(at, false);
    frame(at, true);
    frame(at, false);
  }
};

// Reference rects of the town's dealer panel (860,120) and its buttons (+20,+60 and +200,+60).
constexpr Vec2 kBuyCentre{2 * (860 + 20 + 85), 2 * (120 + 60 + 22)};
constexpr Vec2 kSellCentre{2 * (860 + 200 + 85), 2 * (120 + 60 + 22)};
constexpr Vec2 kOpenStreet{2 * 400, 2 * 400};

TEST_F(UiPanelsTest, ClickingAButtonPressesItThroughTheWidget) {
  click(kBuyCentre);
  EXPECT_EQ(*town.presses, 1);
}

TEST_F(UiPanelsTest, ADisabledOrHiddenButtonIgnoresClicks) {
  click(kSellCentre);
  world.get(town.buy_button).set_active(false);
  click(kBuyCentre);
  EXPECT_EQ(*town.presses, 0);
}

TEST_F(UiPanelsTest, PanelsTakeTheMouseButATransparentHudDoesNot) {
  frame(kBuyCentre, false);
  frame(kBuyCentre, false);
  EXPECT_TRUE(ImGui::GetIO().WantCaptureMouse);
  frame(kOpenStreet, false);
  frame(kOpenStreet, false);
  EXPECT_FALSE(ImGui::GetIO().WantCaptureMouse);
}

TEST(UiLayout, RectsNestAndScaleFromTheCanvasReferenceSize) {
  World world;
  GameObject& root = world.create("Canvas");
  Canvas& canvas = root.add_component<Canvas>();
  canvas.reference_width = 1000;
  canvas.reference_height = 500;
  const UiScale scale = canvas_scale(canvas, {2000, 750});
  EXPECT_FLOAT_EQ(scale.x, 2.0f);
  EXPECT_FLOAT_EQ(scale.y, 1.5f);
  EXPECT_FLOAT_EQ(scale.text, 1.5f);  // text fits the tighter axis
  auto& outer = make_ui_object(world, "Outer", root.id(), 100, 100, 400, 200);
  auto& inner = make_ui_object(world, "Inner", outer.id(), 10, 20, 50, 40);
  const UiRect o = child_rect({0, 0, 2000, 750}, *outer.get_component<RectTransform>(), scale);
  const UiRect i = child_rect(o, *inner.get_component<RectTransform>(), scale);
  EXPECT_FLOAT_EQ(i.x, 220.0f);
  EXPECT_FLOAT_EQ(i.y, 180.0f);
  EXPECT_FLOAT_EQ(i.width, 100.0f);
  EXPECT_FLOAT_EQ(i.height, 60.0f);
}

TEST(UiLayout, CanvasesDrawBySortOrderAndHiddenOnesAreLeftOut) {
  World world;
  Canvas& top = world.create("Top").add_component<Canvas>();
  top.sort_order = 5;
  Canvas& bottom = world.create("Bottom").add_component<Canvas>();
  GameObject& hidden = world.create("Hidden");
  hidden.add_component<Canvas>();
  hidden.set_active(false);
  EXPECT_EQ(canvases_in_order(world), (std::vector<Canvas*>{&bottom, &top}));
}

TEST(UiLayout, ScrollOffsetRunsFromTopToBottomOfTheOverflow) {
  World world;
  ScrollView& view = world.create("Chat").add_component<ScrollView>();
  EXPECT_FLOAT_EQ(scroll_offset(view, 300), 0.0f);       // 1: the top
  view.scroll_to_bottom();
  EXPECT_FLOAT_EQ(scroll_offset(view, 300), 300.0f);
  EXPECT_FLOAT_EQ(scroll_offset(view, -50), 0.0f);       // rows fit: nothing moves
}

}  // namespace
}  // namespace dealership
