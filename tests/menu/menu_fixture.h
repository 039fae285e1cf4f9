// A World with the game's scenes registered from the real assets, opened on the main
// menu (or the town), for the menu's tests.
#pragma once

#include <stdexcept>
#include <string>

#include "menu/main_menue.h"
#include "platform/scene/world.h"
#include "platform/store/save_store.h"
#include "platform/ui/widgets.h"
#include "scenes/game_scenes.h"

namespace dealership::testing {

struct Menu {
  World world;

  explicit Menu(const std::string& scene = "MainMenue", WorldConfig config = WorldConfig{.echo_log = false})
      : world(std::move(config)) {
    const SceneSetup setup = register_game_scenes(world, DEALERSHIP_SOURCE_ASSETS);
    if (!setup.ok) throw std::runtime_error(setup.error);
    open(scene);
  }
  // (Re)loads `scene` now and runs its first frame.
  void open(const std::string& scene) {
    world.load_scene_now(scene);
    world.tick();
  }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) world.tick();
  }

  MainMenue& menu() { return *world.find_component<MainMenue>(); }
  SaveStore& store() { return world.store(); }
  std::string text(ObjectId label) { return world.component<Text>(label)->text; }
  bool shown(ObjectId id) { return world.get(id).active_in_hierarchy(); }
  // Switched on itself (it may sit on a settings page that is not open).
  bool on(ObjectId id) { return world.get(id).active_self(); }
  std::string sprite(ObjectId image) { return world.component<Image>(image)->sprite; }
  void press(const std::string& path) {
    GameObject* o = world.find_path(path);
    if (!o || !o->get_component<Button>() || !o->get_component<Button>()->press()) {
      throw std::runtime_error("cannot press " + path);
    }
  }
};

}  // namespace dealership::testing
