#include "scenes/game_scenes.h"

#include "platform/scene/world.h"

namespace dealership {

SceneSetup register_game_scenes(World& world, const std::filesystem::path& assets_dir) {
  // The town is built from data as the game grows; until then it is an empty scene.
  world.register_scene("Town", [](World& w) { w.create("Town"); });
  return SceneSetup{true, {}, "Town"};
}

}  // namespace dealership
