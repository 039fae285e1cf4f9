// The CPU side of what the window draws: building every model once at start, and
// turning the real town into shapes each frame (rules, posed cars and figures).
// Needs no display.
#include <benchmark/benchmark.h>

#include "app/window/car_models.h"
#include "app/window/figure_models.h"
#include "app/window/prop_models.h"
#include "app/window/scene_shapes.h"
#include "platform/scene/world.h"
#include "real_town.h"

namespace dealership {
namespace {

void BM_BuildModels(benchmark::State& state) {
  std::size_t vertices = 0, triangles = 0;
  for (auto _ : state) {
    vertices = triangles = 0;
    for (auto make : {car_models, figure_models, prop_models}) {
      for (const Model& m : make()) {
        for (const ModelPart& p : m.parts) {
          vertices += p.vertices.size();
          triangles += p.indices.size() / 3;
        }
      }
    }
    benchmark::DoNotOptimize(vertices);
  }
  state.counters["vertices"] = static_cast<double>(vertices);
  state.counters["triangles"] = static_cast<double>(triangles);
  state.counters["KB"] = static_cast<double>(vertices * sizeof(ModelVertex) + triangles * 3 * sizeof(std::uint32_t)) / 1024.0;
}
BENCHMARK(BM_BuildModels)->Unit(benchmark::kMillisecond);

// One frame's scene walk over the town a player walks in, the figures' gaits kept.
void BM_TownSceneDrawing(benchmark::State& state) {
  const std::unique_ptr<World> town = bench::real_town(state);
  if (!town) return;
  World& world = *town;
  for (int i = 0; i < 30; ++i) world.tick(1.0 / 60.0);
  FigureMotion motion;
  std::size_t shapes = 0;
  for (auto _ : state) {
    const SceneDrawing drawn = scene_drawing(world, &motion);
    motion.observe(drawn.figures, 1.0 / 60.0);
    shapes = drawn.shapes.size();
  }
  state.counters["shapes"] = static_cast<double>(shapes);
}
BENCHMARK(BM_TownSceneDrawing)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dealership
