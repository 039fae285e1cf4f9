// The real window: needs a display (CTest runs these under Xvfb as window.session);
// without one they skip.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <unistd.h>

#include "app/window/window_app.h"
#include "app/window/window_session.h"
#include "platform/scene/world.h"
#include "scenes/town_fixture.h"

namespace dealership {
namespace {

// Counts the quit notices and presses the game's quit button after a few frames.
class QuitButton : public Component {
  DEALERSHIP_COMPONENT(QuitButton)
 public:
  int quits = 0;
  int frames = 0;
  int quit_after = 3;
  void update() override {
    if (++frames == quit_after) world().request_quit();
  }
  void on_application_quit() override { ++quits; }
  static void describe(Describe<QuitButton>&) {}
};

bool has_display() {
  const char* display = std::getenv("DISPLAY");
  return display != nullptr && *display != '\0';
}

struct WindowAppTest : ::testing::Test {
  void SetUp() override {
    if (!has_display()) GTEST_SKIP() << "no display (run under scripts/with-display)";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  World world;
  QuitButton& button = world.create("Quit").add_component<QuitButton>();
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("window_app_test_" + std::to_string(getpid()));
  std::filesystem::path script(const std::string& text) {
    std::filesystem::create_directories(dir);
    const auto file = dir / "script.txt";
    std::ofstream(file) << text;
    return file;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(WindowAppTest, TheGamesQuitButtonClosesThePlayedWindowWithOneQuitNotice) {
  AppOptions options;
  EXPECT_EQ(run_window(world, options), 0);
  EXPECT_EQ(button.frames, button.quit_after);
  EXPECT_EQ(button.quits, 1);
}

TEST_F(WindowAppTest, AScriptThatQuitsOrEndsSendsOneQuitNotice) {
  struct Case {
    const char* text;
    int quit_after;
  } cases[] = {
      {"frames 20\n", 3},   // the game quits during the frames
      {"frames 5\n", 100},  // the script ends first
      {"frames 5\nquit\n", 100},
  };
  for (const Case& c : cases) {
    World w;
    QuitButton& b = w.create("Quit").add_component<QuitButton>();
    b.quit_after = c.quit_after;
    AppOptions options;
    options.script = script(c.text);
    std::streambuf* saved = std::cout.rdbuf();
    std::ostringstream out;
    std::cout.rdbuf(out.rdbuf());
    run_window(w, options);
    std::cout.rdbuf(saved);
    EXPECT_EQ(b.quits, 1) << c.text;
  }
}

TEST_F(WindowAppTest, ScreenshotsAtSeveralFramesAreAllSavedThenTheWindowQuitsOnce) {
  button.quit_after = 1000;
  AppOptions options;
  options.screenshots = {{dir / "late.png", 6}, {dir / "early.png", 2}, {dir / "same.png", 2}};
  std::filesystem::create_directories(dir);
  EXPECT_EQ(run_window(world, options), 0);
  for (const char* name : {"early.png", "same.png", "late.png"}) EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
  EXPECT_EQ(button.frames, 6);
  EXPECT_EQ(button.quits, 1);
}

// Each window frees its GL objects while its context is current, then the context,
// then the window: a process that opens several in a row (the benchmark, the tests)
// finds the heap and the driver sound each time.
TEST_F(WindowAppTest, TheTownWindowOpensAndClosesSeveralTimesInOneProcess) {
  for (int quality : {2, 1, 0}) {
    testing::Town town;
    town.world.graphics().set_quality_level(quality);
    std::string error;
    auto session = WindowSession::open(town.world, AppOptions{}, error, WindowDef{.cap_frame_rate = false, .vsync = false});
    ASSERT_NE(session, nullptr) << error;
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(session->step(kGameStep)) << "quality " << quality;
    session.reset();
  }
}

}  // namespace
}  // namespace dealership
