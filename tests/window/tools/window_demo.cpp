// Opens the real window on the town test scene: the screenshot test and a quick look.
//   window_demo [--screenshot OUT.png FRAME] [--width W] [--height H] [--fullscreen]
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "app/window/window_app.h"
#include "platform/scene/world.h"
#include "town_scene.h"

int main(int argc, char** argv) {
  using namespace dealership;
  AppOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--screenshot" && i + 2 < argc) {
      const char* file = argv[++i];
      options.screenshots.push_back(ScreenshotAt{file, std::atoi(argv[++i])});
    } else if (arg == "--width" && i + 1 < argc) {
      options.width = std::atoi(argv[++i]);
    } else if (arg == "--height" && i + 1 < argc) {
      options.height = std::atoi(argv[++i]);
    } else if (arg == "--fullscreen") {
      options.fullscreen = true;
    } else {
      std::cerr << "window_demo: unknown argument " << arg << "\n";
      return 2;
    }
  }
  WorldConfig config;
  config.assets_dir = DEALERSHIP_SOURCE_ASSETS;
  World world(config);
  build_town_scene(world);
  return run_window(world, options);
}
