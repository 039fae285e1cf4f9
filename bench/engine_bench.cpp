// Engine frame and scene-load costs with the busy-town scenario.
#include <benchmark/benchmark.h>

#include "fixtures/busy_town.h"

namespace dealership {
namespace {

// One frame of 1,000 updating objects and 100 running sequences (target ≤ 100 µs).
void BM_FrameOf1000ObjectsAnd100Sequences(benchmark::State& state) {
  World world;
  fixtures::build_busy_town(world, 1000, 100);
  world.tick();
  for (auto _ : state) world.tick();
  state.counters["sequences"] = static_cast<double>(world.sequences().count());
}
BENCHMARK(BM_FrameOf1000ObjectsAnd100Sequences)->Unit(benchmark::kMicrosecond);

// Loading a scene of 1,000 objects, replacing the previous one (target ≤ 5 ms).
void BM_SceneLoadOf1000Objects(benchmark::State& state) {
  World world;
  world.register_scene("Town", [](World& w) { fixtures::build_busy_town(w, 1000, 100); });
  world.load_scene_now("Town");
  for (auto _ : state) world.load_scene_now("Town");
  state.counters["objects"] = static_cast<double>(world.object_count());
}
BENCHMARK(BM_SceneLoadOf1000Objects)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dealership
