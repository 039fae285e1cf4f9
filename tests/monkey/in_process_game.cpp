/*
 * Builds a headless World from the start options, registers the scenes and loads the first one,
 * then passes protocol lines to an Automation. Each line is recorded before it runs, so the record
 * also holds a line that fails.
 */
#include "monkey/in_process_game.h"

#include <sstream>
#include <stdexcept>

#include "scenes/game_scenes.h"

namespace dealership::monkey {

std::string GameStart::args() const {
  std::string a = "--seed " + std::to_string(seed) + " --clock " + clock;
  if (scene) a += " --scene " + *scene;
  return a;
}

// What the program's own command line makes of the same options, headless.
WorldConfig InProcessGame::config(const GameStart& start) {
  WorldConfig c;
  c.save_dir = start.save_dir;
  c.assets_dir = start.assets_dir;
  c.seed = start.seed;
  c.clock_start = start.clock;
  c.clock_follows_frames = true;
  c.echo_log = false;
  return c;
}

InProcessGame::InProcessGame(const GameStart& start) : start_(start), world_(config(start)), driver_(world_) {
  const SceneSetup setup = register_game_scenes(world_, start.assets_dir);
  if (!setup.ok) throw std::runtime_error(setup.error);
  world_.load_scene_now(start.scene.value_or(setup.first_scene));
  // Made last, on a world with a scene loaded. The destructor uses it unchecked, which works
  // because a throw above means no destructor runs.
  automation_.emplace(world_, driver_);
}

InProcessGame::~InProcessGame() { automation_->finish(); }

std::string InProcessGame::run(const std::string& line) {
  lines_.push_back(line);
  std::ostringstream out;
  automation_->run_line(line, out);
  return out.str();
}

}  // namespace dealership::monkey
