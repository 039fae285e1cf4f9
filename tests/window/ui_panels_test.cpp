// The panels drawn by ImGui without a GPU: a context with a built font atlas is enough
// to lay out, hover and click.
#include <gtest/gtest.h>

#include "imgui_frame_context.h"

#include <imgui.h>

#include <algorithm>
#include <string>

#include "app/window/ui_layout.h"
#include "app/window/ui_panels.h"
#include "platform/automation/object_lookup.h"
#include "platform/services/log.h"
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
    imgui.frame(mouse, button_down, [&] { panels.draw(world, window, nullptr); });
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

TEST_F(UiPanelsTest, AClickIsQueuedAndPressesTheButtonInTheNextFrame) {
  click(kBuyCentre);
  EXPECT_EQ(*town.presses, 0) << "drawing runs no game code";
  world.tick();
  EXPECT_EQ(*town.presses, 1);
}

TEST_F(UiPanelsTest, ADisabledOrHiddenButtonIgnoresClicks) {
  click(kSellCentre);
  world.tick();
  world.get(town.buy_button).set_active(false);
  click(kBuyCentre);
  world.tick();
  EXPECT_EQ(*town.presses, 0);
}

TEST_F(UiPanelsTest, AClickOnAButtonHiddenBeforeItsFrameIsDroppedWithAWarning) {
  click(kBuyCentre);
  world.get(town.buy_button).set_active(false);
  world.tick();
  EXPECT_EQ(*town.presses, 0);
  const std::string expected = "press '" + automation::path_of(world, world.get(town.buy_button)) + "' dropped";
  const auto lines = world.log().take_new();
  EXPECT_TRUE(std::ranges::any_of(lines, [&](const LogLine& l) { return l.text.find(expected) != std::string::npos; }))
      << "a warning names the path: " << expected;
}

TEST_F(UiPanelsTest, PanelsTakeTheMouseButATransparentHudDoesNot) {
  frame(kBuyCentre, false);
  frame(kBuyCentre, false);
  EXPECT_TRUE(ImGui::GetIO().WantCaptureMouse);
  frame(kOpenStreet, false);
  frame(kOpenStreet, false);
  EXPECT_FALSE(ImGui::GetIO().WantCaptureMouse);
}

// The reference layout is 1280x720: each case is a window and how the layout lands in
// it. Every mode keeps all of it in view: a blend of the ratios once cut the menu's
// buttons off a 4:3 window.
TEST(UiLayout, CanvasFitsTheWindowWholeUniformlyAndCentred) {
  using Match = Canvas::ScreenMatch;
  struct Case {
    Match mode;
    float match;
    Vec2 window;
    float factor;
    float x, y;    // the layout's top-left in the window
  } cases[] = {
      {Match::MatchWidthOrHeight, 0.5f, {1280, 720}, 1.0f, 0, 0},        // the reference: unchanged
      {Match::Expand, 0.5f, {1280, 720}, 1.0f, 0, 0},
      {Match::MatchWidthOrHeight, 0.5f, {2560, 1440}, 2.0f, 0, 0},       // same shape: edge to edge
      {Match::Expand, 0.5f, {2560, 720}, 1.0f, 640, 0},                  // wide: the height decides
      {Match::Expand, 0.5f, {1280, 1440}, 1.0f, 0, 360},                 // tall: the width decides
      {Match::MatchWidthOrHeight, 0.5f, {800, 600}, 0.625f, 0, 75},      // 4:3: nothing cut at the sides
      {Match::MatchWidthOrHeight, 0.0f, {2560, 360}, 0.5f, 960, 0},      // width only would cut the top
      {Match::MatchWidthOrHeight, 1.0f, {2560, 360}, 0.5f, 960, 0},
      {Match::Expand, 0.5f, {0, 0}, 1.0f, 0, 0},                         // minimised: no division by 0
  };
  World world;
  Canvas& canvas = world.create("Canvas").add_component<Canvas>();
  for (const Case& c : cases) {
    canvas.match_mode = c.mode;
    canvas.match = c.match;
    const UiScale fit = canvas_scale(canvas, c.window);
    const std::string where = std::to_string(c.window.x) + "x" + std::to_string(c.window.y) + " match " +
                              std::to_string(c.match) + (c.mode == Match::Expand ? " expand" : "");
    EXPECT_FLOAT_EQ(fit.factor, c.factor) << where;
    EXPECT_FLOAT_EQ(fit.canvas.x, c.x) << where;
    EXPECT_FLOAT_EQ(fit.canvas.y, c.y) << where;
    EXPECT_FLOAT_EQ(fit.canvas.width, 1280 * c.factor) << where;
  }
}

TEST(UiLayout, ChildRectsNestInsideTheFittedCanvas) {
  World world;
  GameObject& root = world.create("Canvas");
  Canvas& canvas = root.add_component<Canvas>();
  canvas.reference_width = 1000;
  canvas.reference_height = 500;
  canvas.match_mode = Canvas::ScreenMatch::Expand;
  const UiScale scale = canvas_scale(canvas, {2000, 750});   // 1.5, centred across
  auto& outer = make_ui_object(world, "Outer", root.id(), 100, 100, 400, 200);
  auto& inner = make_ui_object(world, "Inner", outer.id(), 10, 20, 50, 40);
  const UiRect o = child_rect(scale.canvas, *outer.get_component<RectTransform>(), scale);
  const UiRect i = child_rect(o, *inner.get_component<RectTransform>(), scale);
  EXPECT_FLOAT_EQ(i.x, 250.0f + 165.0f);
  EXPECT_FLOAT_EQ(i.y, 180.0f);
  EXPECT_FLOAT_EQ(i.width, 75.0f);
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
