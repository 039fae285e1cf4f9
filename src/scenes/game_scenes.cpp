#include "scenes/game_scenes.h"

#include <memory>

#include "platform/scene/world.h"
#include "scenes/main_menu_scene.h"
#include "scenes/splash_scene.h"
#include "scenes/town_data.h"
#include "scenes/town_scene.h"

namespace dealership {

SceneSetup register_game_scenes(World& world, const std::filesystem::path& assets_dir) {
  auto data = load_game_data(assets_dir);
  if (!data.value) return SceneSetup{false, data.error, {}};
  auto shared = std::make_shared<const GameData>(std::move(*data.value));
  world.register_scene("Splash", build_splash);
  world.register_scene("MainMenue", build_main_menu);
  world.register_scene("Town", [shared](World& w) { build_town(w, *shared); });
  return SceneSetup{true, {}, "Splash"};
}

}  // namespace dealership
