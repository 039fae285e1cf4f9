// The whole town's per-frame logic: every car's distance feed and market-value
// write, the slots, the controller's five checks, and the frame-end store commit to
// a real save file. Target: at most 170 microseconds a frame (1% of a 60 Hz frame).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "progression/achievement_manager.h"
#include "scenes/town_fixture.h"
#include "trade/purchase_flow.h"

namespace dealership {
namespace {

// moved_cars: every car is also pushed by hand each frame (so the distance feed runs
// for all of them, and physics re-seats every body); otherwise the cars stand parked
// as they do in play, and only their market values change.
void town_frame(benchmark::State& state, bool moved_cars) {
  const auto dir = std::filesystem::temp_directory_path() / "dealership_town_bench";
  std::filesystem::remove_all(dir);
  {
    World world(WorldConfig{.save_dir = dir, .echo_log = false});
    register_game_scenes(world, DEALERSHIP_SOURCE_ASSETS);
    world.load_scene_now("Town");
    for (int i = 0; i < 180; ++i) world.tick();   // past the start-up sequences
    GameManager& gm = *GameManager::instance;
    gm.timerstart = gm.lifter = gm.gpsstar = false;
    gm.flow<PurchaseFlow>()->inspectionstart = false;
    float step = 0.0f;
    for (auto _ : state) {
      // Every car drives a little and loses a little value, so each frame writes.
      step += 1.0f;
      for (std::size_t i = 0; i < gm.cars.size(); ++i) {
        GameObject& car = world.get(gm.cars[i]);
        if (moved_cars) car.local_position.x += 0.05f;
        gm.carData.totallCarList[i].markeatValue -= 0.01f;
      }
      if (AchievementManager::Instance) AchievementManager::Instance->distanceDriven = 0.0f;
      world.tick();
    }
    state.counters["cars"] = static_cast<double>(gm.cars.size());
  }
  std::filesystem::remove_all(dir);
}
void BM_TownFrame(benchmark::State& state) { town_frame(state, true); }
void BM_TownFrameParked(benchmark::State& state) { town_frame(state, false); }
BENCHMARK(BM_TownFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TownFrameParked)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dealership
