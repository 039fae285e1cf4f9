#include "app/window/window_app.h"

#include <algorithm>
#include <fstream>
#include <iostream>

#include "app/window/window_session.h"
#include "platform/automation/automation.h"
#include "platform/scene/world.h"

namespace dealership {
namespace {

constexpr double kStep = 1.0 / 60.0;

// A script's frames in the window: each is one game step, drawn. The screenshot is
// taken right after the game frame numbered screenshot_frame. Once the player has
// closed the window the script runs on without drawing, so it still ends as headless.
class WindowFrameDriver : public FrameDriver {
 public:
  WindowFrameDriver(World& world, WindowSession& session, const AppOptions& options)
      : world_(world), session_(session), options_(options) {}

  void advance_frame(double unscaled_dt) override {
    if (session_.closed()) {
      world_.tick(unscaled_dt);
      return;
    }
    if (options_.screenshot && !requested_ && world_.time().frame_count + 1 >= shot_frame()) {
      session_.request_screenshot(*options_.screenshot);
      requested_ = true;
    }
    session_.step(unscaled_dt);
  }
  std::uint64_t shot_frame() const { return static_cast<std::uint64_t>(std::max(options_.screenshot_frame, 1)); }
  bool screenshot_failed() const {
    return options_.screenshot && !(session_.screenshot_result() && session_.screenshot_result()->empty());
  }

 private:
  World& world_;
  WindowSession& session_;
  const AppOptions& options_;
  bool requested_ = false;
};

int run_script(World& world, WindowSession& session, const AppOptions& options) {
  WindowFrameDriver driver(world, session, options);
  Automation automation(world, driver, AutomationOptions{.allow_set = options.allow_set});
  int code = 0;
  if (*options.script == "-") {
    code = automation.run_script_stream(std::cin, std::cout);
  } else {
    std::ifstream script(*options.script);
    if (!script) {
      std::cerr << "dealership: cannot read the script " << options.script->string() << "\n";
      return 2;
    }
    code = automation.run_script_stream(script, std::cout);
  }
  // A script shorter than the screenshot frame: run on to it, so the picture exists.
  while (options.screenshot && !session.closed() && world.time().frame_count < driver.shot_frame()) {
    driver.advance_frame(kStep);
  }
  if (driver.screenshot_failed()) {
    std::cerr << "dealership: no screenshot was saved\n";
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
  if (options.screenshot) {
    // No script: step to the frame, save it and stop.
    const AppOptions shot_only = [&] {
      AppOptions o = options;
      o.script = std::nullopt;
      return o;
    }();
    WindowFrameDriver driver(world, *session, shot_only);
    while (!session->closed() && !session->screenshot_result()) driver.advance_frame(kStep);
    world.send_quit();
    return driver.screenshot_failed() ? 1 : 0;
  }
  while (session->frame()) {
  }
  return 0;
}

}  // namespace dealership
