/*
 * Reads the game data into a shared, read-only object and registers the splash, menu and town
 * scenes with the World. The path overload reads and registers in one go; the other takes a result
 * read earlier. A failed read comes back as the error text, before any scene is registered.
 */
#include "scenes/game_scenes.h"

#include <memory>

#include "menu/saved_settings.h"
#include "platform/scene/world.h"
#include "scenes/main_menu_scene.h"
#include "scenes/splash_scene.h"
#include "scenes/town_data.h"
#include "scenes/town_scene.h"

namespace dealership {

GameDataRead read_game_data(const std::filesystem::path& assets_dir) {
  auto data = load_game_data(assets_dir);
  if (!data.value) return GameDataRead{nullptr, data.error};
  return GameDataRead{std::make_shared<const GameData>(std::move(*data.value)), {}};
}

SceneSetup register_game_scenes(World& world, const std::filesystem::path& assets_dir) {
  return register_game_scenes(world, read_game_data(assets_dir));
}

SceneSetup register_game_scenes(World& world, const GameDataRead& read) {
  if (!read.data) return SceneSetup{false, read.error, {}};
  const std::shared_ptr<const GameData> shared = read.data;
  // Whichever scene the game starts on plays with the player's kept settings.
  auto with_settings = [](SceneBuilder build) {
    // Settings are applied before the build, so objects are created with them already in force.
    return [build = std::move(build)](World& w) {
      apply_saved_settings(w);
      build(w);
    };
  };
  world.register_scene("Splash", with_settings(build_splash));
  world.register_scene("MainMenue", with_settings(build_main_menu));
  // The lambda holds its own shared_ptr, so the data lives as long as the scene can be built.
  world.register_scene("Town", with_settings([shared](World& w) { build_town(w, *shared); }));
  return SceneSetup{true, {}, "Splash"};
}

}  // namespace dealership
