// The town a player walks in, loaded for the window's benchmarks from a fresh save (no
// save folder: the store lives in memory).
#pragma once

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/scene/world.h"
#include "scenes/game_scenes.h"

namespace dealership::bench {

// The loaded town, or null with the benchmark marked skipped.
inline std::unique_ptr<World> real_town(benchmark::State& state) {
  WorldConfig config;
  config.assets_dir = DEALERSHIP_SOURCE_ASSETS;
  auto world = std::make_unique<World>(config);
  const SceneSetup setup = register_game_scenes(*world, config.assets_dir);
  if (!setup.ok || !world->load_scene_now("Town")) {
    state.SkipWithError(("no town: " + setup.error).c_str());
    return nullptr;
  }
  return world;
}

}  // namespace dealership::bench
