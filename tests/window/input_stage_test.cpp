// A click in the window and a script's press reach the game at the same stage of the
// same frame: the input stage, before the clocks move.
#include <gtest/gtest.h>

#include "imgui_frame_context.h"

#include <imgui.h>

#include <sstream>
#include <utility>
#include <vector>

#include "app/window/ui_panels.h"
#include "platform/automation/automation.h"
#include "platform/scene/world.h"
#include "platform/ui/widgets.h"

namespace dealership {
namespace {

// What the bound operation saw when it ran.
struct Seen {
  std::uint64_t frame;
  FrameStage stage;
  double time;
  // Compares the time exactly, with no tolerance, so two runs are equal only if their clocks took
  // the same steps.
  friend bool operator==(const Seen&, const Seen&) = default;
};

class StageRecorder : public Component {
  DEALERSHIP_COMPONENT(StageRecorder)
 public:
  std::vector<Seen> seen;
  // Reads the world at the moment of the call, so each entry tells when the operation ran, not
  // when the press was made.
  void Record() { seen.push_back({world().time().frame_count, world().stage(), world().time().time}); }
  static void describe(Describe<StageRecorder>& d) { d.op(MEMBER(Record)); }
};

// A canvas with one button at reference (100, 100) .. (300, 160), bound to Record.
struct RecorderScene {
  World world;
  StageRecorder* recorder = nullptr;
  RecorderScene() {
    GameObject& canvas = world.create("Canvas");
    canvas.add_component<Canvas>();
    recorder = &canvas.add_component<StageRecorder>();
    GameObject& button = make_ui_object(world, "RecordBtn", canvas.id(), 100, 100, 200, 60);
    button.add_component<Image>();
    button.add_component<Button>().on_click.add_listener([r = recorder] { r->Record(); });
  }
};

// The script's "frames 3" must match this, or the two runs press in different frames.
constexpr int kFramesBefore = 3;
using testing::kWindow;

std::vector<Seen> pressed_through_the_window() {
  RecorderScene scene;
  testing::ImGuiFrameContext imgui{kWindow};
  UiPanels panels;
  for (int i = 0; i < kFramesBefore; ++i) scene.world.tick();
  // Up, down, up: a click needs the press and the release over the button, and the first frame
  // puts the mouse there beforehand. The point is the button's middle, 100 + 200 / 2 and 100 + 60
  // / 2.
  for (bool down : {false, true, false}) {
    imgui.frame({200, 130}, down, [&] { panels.draw(scene.world, kWindow, nullptr); });
  }
  EXPECT_TRUE(scene.recorder->seen.empty()) << "drawing never runs an operation";
  // The first tick runs the waiting click in its input stage; the second would show it if the
  // click ran again.
  scene.world.tick();
  scene.world.tick();
  return scene.recorder->seen;
}

std::vector<Seen> pressed_by_a_script() {
  RecorderScene scene;
  HeadlessFrameDriver driver(scene.world);
  Automation automation(scene.world, driver);
  std::ostringstream out;
  for (const char* line : {"frames 3", "press Canvas/RecordBtn", "frames 2"}) automation.run_line(line, out);
  EXPECT_EQ(out.str(), "ok\nok\nok\n");
  return scene.recorder->seen;
}

TEST(InputStage, AWindowClickAndAScriptPressRunAtTheSameStageOfTheSameFrame) {
  // Frame 4's input stage: the counter and the clocks still read frame 3.
  const std::vector<Seen> expected{{kFramesBefore, FrameStage::Input, kFramesBefore / 60.0}};
  const auto window = pressed_through_the_window();
  const auto script = pressed_by_a_script();
  // Stops here unless there is exactly one entry, since front() on an empty vector is undefined.
  ASSERT_EQ(window.size(), 1u);
  EXPECT_EQ(window.front().frame, expected.front().frame);
  EXPECT_EQ(window.front().stage, FrameStage::Input);
  EXPECT_DOUBLE_EQ(window.front().time, expected.front().time);
  EXPECT_EQ(script, window);
}

TEST(InputStage, AQueryAfterAPressSeesItsFrameAndSeveralInputsShareOne) {
  RecorderScene scene;
  HeadlessFrameDriver driver(scene.world);
  Automation automation(scene.world, driver);
  std::ostringstream out;
  // Neither press runs a frame by itself. The query does, so both operations run in the input
  // stage of the first frame, while the counter and the clock still read 0, and the counter reads
  // 1 afterwards.
  for (const char* line : {"press Canvas/RecordBtn", "press Canvas/RecordBtn", "expect shown Canvas/RecordBtn == true"}) {
    automation.run_line(line, out);
  }
  EXPECT_EQ(out.str(), "ok\nok\nok\n");
  EXPECT_EQ(scene.world.time().frame_count, 1u) << "the query ran the inputs' one frame";
  const Seen first{0, FrameStage::Input, 0.0};
  // Two equal entries: presses of the same button in one frame are not merged.
  EXPECT_EQ(scene.recorder->seen, (std::vector<Seen>{first, first}));
}

}  // namespace
}  // namespace dealership
