// A World with the town loaded from the real assets, for tests and benchmarks.
#pragma once

#include <filesystem>
#include <string>
#include <utility>

#include "core/game_manager.h"
#include "garage/car_buy_check.h"
#include "garage/car_put_sale_id.h"
#include "garage/slots.h"
#include "platform/scene/world.h"
#include "platform/store/save_store.h"
#include "platform/ui/widgets.h"
#include "scenes/game_scenes.h"
#include "trade/purchaser_ai.h"

namespace dealership::testing {

struct Town {
  std::filesystem::path assets;
  World world;

  // Benchmarks give a save folder and a grown copy of the assets.
  explicit Town(WorldConfig config = {.echo_log = false}, std::filesystem::path assets_dir = DEALERSHIP_SOURCE_ASSETS)
      : assets(std::move(assets_dir)), world(std::move(config)) {
    load();
  }

  // (Re)builds the town now and runs its first frame.
  void load() {
    if (!world.has_scene("Town")) {
      const SceneSetup setup = register_game_scenes(world, assets);
      if (!setup.ok) throw std::runtime_error(setup.error);
    }
    world.load_scene_now("Town");
    world.tick();
  }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) world.tick();
  }
  void seconds(double s) { ticks(static_cast<int>(s * 60.0) + 1); }

  // The customers on their way (the arrival pass sent them) stand at their stand points
  // a few frames later, as after their walk in.
  void customers_arrive() {
    for (PurchaserAI* customer : world.find_components<PurchaserAI>()) {
      if (const GameObject* stand = world.find(customer->point)) customer->object().set_position(stand->position());
    }
    ticks(3);
  }
  GameManager& gm() { return *GameManager::instance; }
  // A flow that is a part of GameManager (SettingsFlow, ...).
  template <class Flow> Flow& flow() { return *gm().object().get_component<Flow>(); }
  SaveStore& store() { return world.store(); }
  CarPutSaleID& slot(std::size_t i) { return *slots::at(gm(), i); }
  GameObject& car(int i) { return world.get(gm().cars[static_cast<std::size_t>(i)]); }
  CarBuyCheck& car_check(int i) { return *car(i).get_component<CarBuyCheck>(); }
  std::string text(ObjectId label) { return world.component<Text>(label)->text; }
  bool shown(ObjectId id) { return world.get(id).active_in_hierarchy(); }
  bool shown(const std::string& name) { return world.find_by_name(name) != nullptr; }
};

}  // namespace dealership::testing
