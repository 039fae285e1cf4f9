#include "app/window/window_app.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <string>

#include "app/window/window_session.h"
#include "platform/automation/automation.h"
#include "platform/scene/world.h"

namespace dealership {
namespace {

// A script's frames in the window: each is one game step, drawn when a picture is due or a
// display frame passed since the last drawing (WindowSession::step). Each screenshot is
// taken right after the game frame it names (frame 0 counts as 1). Once the player
// has closed the window the script runs on without drawing, so it still ends as
// headless.
class WindowFrameDriver : public FrameDriver {
 public:
  WindowFrameDriver(World& world, WindowSession& session, std::vector<ScreenshotAt> shots)
      : world_(world), session_(session), shots_(std::move(shots)) {
    for (ScreenshotAt& shot : shots_) shot.frame = std::max(shot.frame, 1);
    std::ranges::stable_sort(shots_, {}, &ScreenshotAt::frame);
  }

  void advance_frame(double unscaled_dt) override {
    if (session_.closed()) {
      world_.tick(unscaled_dt);
      return;
    }
    const auto frame = static_cast<std::int64_t>(world_.time().frame_count) + 1;
    for (; next_ < shots_.size() && shots_[next_].frame <= frame; ++next_) session_.request_screenshot(shots_[next_].file);
    session_.step(unscaled_dt);
  }
  // The frame after which every picture has been asked for.
  std::uint64_t last_shot_frame() const { return shots_.empty() ? 0 : static_cast<std::uint64_t>(shots_.back().frame); }
  bool shots_done() const { return session_.screenshots_saved() == static_cast<int>(shots_.size()); }
  bool screenshots_failed() const { return session_.screenshot_failed() || !shots_done(); }

 private:
  World& world_;
  WindowSession& session_;
  std::vector<ScreenshotAt> shots_;
  std::size_t next_ = 0;
};

int run_script(World& world, WindowSession& session, const AppOptions& options) {
  WindowFrameDriver driver(world, session, options.screenshots);
  Automation automation(world, driver, AutomationOptions{.allow_set = options.allow_set, .players_save = options.players_save});
  std::ifstream file;
  if (*options.script != "-") {
    file.open(*options.script);
    if (!file) {
      std::cerr << "dealership: cannot read the script " << options.script->string() << "\n";
      return 2;
    }
  }
  std::istream& script = *options.script == "-" ? std::cin : file;
  for (std::string line; std::getline(script, line);) {
    if (!automation.run_line(line, std::cout)) break;
  }
  // A script shorter than the last screenshot frame: run on to it, so the pictures
  // exist; then the quit notice, once, as after a headless script.
  while (!session.closed() && !automation.quit_requested() && !world.quit_requested() &&
         world.time().frame_count < driver.last_shot_frame()) {
    driver.advance_frame(kGameStep);
  }
  const int code = automation.finish();
  if (!options.screenshots.empty() && driver.screenshots_failed()) {
    std::cerr << "dealership: not every screenshot was saved\n";
    return code == 0 ? 1 : code;
  }
  return code;
}

}  // namespace

int run_window(World& world, const AppOptions& options) {
  std::string error;
  std::unique_ptr<WindowSession> session = WindowSession::open(world, options, error);
  if (!session) {
    std::cerr << "no display: use --headless (" << error << ")\n";
    return 2;
  }
  if (options.script) return run_script(world, *session, options);
  int code = 0;
  if (!options.screenshots.empty()) {
    // No script: step to the last picture's frame, save them and stop.
    WindowFrameDriver driver(world, *session, options.screenshots);
    while (!session->closed() && !driver.shots_done() && !session->screenshot_failed()) driver.advance_frame(kGameStep);
    code = driver.screenshots_failed() ? 1 : 0;
  } else {
    while (session->frame()) {
    }
  }
  // Closed by the player or by the game's quit button: the game hears it once.
  world.send_quit();
  return code;
}

}  // namespace dealership
