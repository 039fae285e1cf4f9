// The game's command-line options, parsed in main.cpp and read by the headless runner
// and the window front end.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace dealership {

// A picture of the window saved right after a game frame.
struct ScreenshotAt {
  std::filesystem::path file;   // PNG
  int frame = 1;                // game frame number (frames count from 1)
};

struct AppOptions {
  bool headless = false;
  std::optional<std::filesystem::path> script;    // "-" reads standard input
  std::filesystem::path save_dir;                  // empty: the default save folder
  bool players_save = false;                       // save_dir is the default one: the player's own
  std::filesystem::path assets_dir;                // the data folder
  std::uint64_t seed = 0;
  std::optional<std::string> clock;                // YYYY-MM-DDTHH:MM:SS
  std::optional<std::string> scene;                // scene to open on instead of the first
  bool allow_set = false;                          // `set` and `velocity` commands allowed
  std::string ads = "grant";                       // grant | fail | simulated
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  std::vector<ScreenshotAt> screenshots;           // window only; in any order
  std::optional<std::filesystem::path> record;     // write what the player does as a script
};

}  // namespace dealership
