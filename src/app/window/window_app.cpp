#include "app/window/window_app.h"

#include <algorithm>
#include <iostream>

#include "app/window/window_session.h"
#include "platform/scene/world.h"

namespace dealership {

int run_window(World& world, const AppOptions& options) {
  std::string error;
  std::unique_ptr<WindowSession> session = WindowSession::open(world, options, error);
  if (!session) {
    std::cerr << "no display: use --headless (" << error << ")\n";
    return 2;
  }
  // TODO(protocol): with options.script, play it through Automation with a FrameDriver
  // whose advance_frame(dt) is session->step(dt), then exit when the script ends.
  // Until then a screenshot run steps in lockstep and exits after its frame.
  if (options.screenshot) {
    // The picture is drawn right after the game frame numbered screenshot_frame.
    const std::uint64_t at = static_cast<std::uint64_t>(std::max(options.screenshot_frame, 1));
    while (world.time().frame_count + 1 < at) {
      if (!session->step(1.0 / 60.0)) return 0;
    }
    session->request_screenshot(*options.screenshot);
    session->step(1.0 / 60.0);
    const std::optional<std::string>& result = session->screenshot_result();
    world.send_quit();
    return result && result->empty() ? 0 : 1;
  }
  while (session->frame()) {
  }
  return 0;
}

}  // namespace dealership
