// The game's scenes and templates, assembled from the data folder.
//
// register_game_scenes loads and checks every data file first; on bad data it returns
// the error line to show ("assets/cars.json: totallCarList[3].bidPrice: needs at
// least 4 entries") and registers nothing, so a half-built scene never starts.
#pragma once

#include <filesystem>
#include <string>

namespace dealership {

class World;

struct SceneSetup {
  bool ok = true;
  std::string error;             // file, path and reason when !ok
  std::string first_scene;       // the scene the game opens on
};

SceneSetup register_game_scenes(World& world, const std::filesystem::path& assets_dir);

}  // namespace dealership
