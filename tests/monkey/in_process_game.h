// One game started in this process as `dealership --headless --save-dir DIR --seed S
// --clock T [--scene NAME]` starts it, and driven by protocol lines alone, so every
// line it ran is also a script that replays it in the real program.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/automation/automation.h"
#include "platform/scene/world.h"

namespace dealership::monkey {

struct GameStart {
  std::filesystem::path save_dir;
  std::filesystem::path assets_dir;
  std::uint64_t seed = 0;
  std::string clock;                  // YYYY-MM-DDTHH:MM:SS
  std::optional<std::string> scene;   // none: the game's first scene
  // The command-line options that start the same game.
  std::string args() const;
};

class InProcessGame {
 public:
  explicit InProcessGame(const GameStart& start);
  ~InProcessGame();
  InProcessGame(const InProcessGame&) = delete;
  InProcessGame& operator=(const InProcessGame&) = delete;

  // Runs one protocol line and returns what it printed.
  std::string run(const std::string& line);
  // The game ended: `quit` ran, or the game's own quit button.
  bool ended() const { return automation_->quit_requested(); }
  World& world() { return world_; }
  const GameStart& start() const { return start_; }
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  static WorldConfig config(const GameStart& start);

  GameStart start_;
  World world_;
  HeadlessFrameDriver driver_;
  std::optional<Automation> automation_;
  std::vector<std::string> lines_;
};

}  // namespace dealership::monkey
