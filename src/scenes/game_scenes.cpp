#include "scenes/game_scenes.h"

#include <memory>

#include "platform/scene/world.h"
#include "scenes/town_data.h"
#include "scenes/town_scene.h"

namespace dealership {

SceneSetup register_game_scenes(World& world, const std::filesystem::path& assets_dir) {
  auto data = load_game_data(assets_dir);
  if (!data.value) return SceneSetup{false, data.error, {}};
  auto shared = std::make_shared<const GameData>(std::move(*data.value));
  world.register_scene("Town", [shared](World& w) { build_town(w, *shared); });
  // The menu is a bare scene until the main menu screen is built.
  world.register_scene("MainMenue", [](World& w) { w.create("MainMenue"); });
  return SceneSetup{true, {}, "Town"};
}

}  // namespace dealership
