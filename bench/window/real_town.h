// The town a player walks in, loaded for the window's benchmarks from a save in memory
// (no save folder) whose office is named, on day 1 at noon as the README's town (or at
// `hours`): a first start would put the naming panel over the whole view. The hour goes
// through the day clock's saved time: the clock sets the sky's hour from it at start, so
// an hour set on the sky before the first frame would not last.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/scene/world.h"
#include "platform/store/save_store.h"
#include "scenes/game_scenes.h"

namespace dealership::bench {

// The loaded town, or null with the benchmark marked skipped.
inline std::unique_ptr<World> real_town(benchmark::State& state, float hours = 12.0f) {
  WorldConfig config;
  config.assets_dir = DEALERSHIP_SOURCE_ASSETS;
  auto world = std::make_unique<World>(config);
  SaveStore& store = world->store();
  store.set_int("FirsttimeDoorOpen", 1);
  store.set_int("DayCount", 1);
  store.set_string("SavedText", "Harbour Road Motors");
  store.set_float("TimeSave", hours);
  const SceneSetup setup = register_game_scenes(*world, config.assets_dir);
  if (!setup.ok || !world->load_scene_now("Town")) {
    state.SkipWithError(("no town: " + setup.error).c_str());
    return nullptr;
  }
  return world;
}

}  // namespace dealership::bench
