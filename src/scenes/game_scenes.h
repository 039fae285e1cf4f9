// The game's scenes and templates, assembled from the data folder.
//
// register_game_scenes loads and checks every data file first; on bad data it returns
// the error line to show ("assets/cars.json: totallCarList[3].bidPrice: needs at
// least 4 entries") and registers nothing, so a half-built scene never starts.
//
// Reading the files needs no World: read_game_data may run while the World opens (on
// another thread, as a start does), and its result is then registered.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace dealership {

class World;
struct GameData;

struct SceneSetup {
  bool ok = true;
  std::string error;             // file, path and reason when !ok
  std::string first_scene;       // the scene the game opens on
};

// The data folder's files, read and checked.
struct GameDataRead {
  std::shared_ptr<const GameData> data;   // null on bad data
  std::string error;                      // the error line when data is null
};
GameDataRead read_game_data(const std::filesystem::path& assets_dir);

SceneSetup register_game_scenes(World& world, const GameDataRead& read);
SceneSetup register_game_scenes(World& world, const std::filesystem::path& assets_dir);

}  // namespace dealership
