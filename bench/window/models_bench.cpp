// The CPU side of what the window draws: building every model once at start, and
// turning the real town into shapes each frame (rules, posed cars and figures).
// Needs no display.
#include <benchmark/benchmark.h>

#include "app/window/car_models.h"
#include "app/window/draw_batches.h"
#include "app/window/figure_models.h"
#include "app/window/prop_models.h"
#include "app/window/follow_camera.h"
#include "app/window/scene_shapes.h"
#include "app/window/shadow_frame.h"
#include "app/window/sky.h"
#include "app/window/view_frame.h"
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
  SceneDrawing drawn;   // kept from frame to frame, as the window keeps it
  for (auto _ : state) {
    fill_scene_drawing(world, &motion, std::nullopt, drawn);
    motion.observe(drawn.figures, 1.0 / 60.0);
  }
  const std::size_t shapes = drawn.shapes.size();
  state.counters["shapes"] = static_cast<double>(shapes);
}
BENCHMARK(BM_TownSceneDrawing)->Unit(benchmark::kMicrosecond);

// What a drawn frame of the town asks of GL at a quality level (0 LOW .. 2 HIGH), seen
// from the follow camera behind the player: the scene walk, the level's cut and the
// batching of the view and of the sun's map, with the counts both passes draw.
void BM_TownFrameDraws(benchmark::State& state) {
  const std::unique_ptr<World> town = bench::real_town(state);
  if (!town) return;
  World& world = *town;
  FollowCamera camera;
  for (int i = 0; i < 60; ++i) {
    world.tick(1.0 / 60.0);
    camera.follow(camera_target(world), 1.0 / 60.0);
  }
  const int level = static_cast<int>(state.range(0));
  FigureMotion motion;
  SceneDrawing drawn;
  BatchedShapes view, shadow;
  DrawCounts seen, cast;
  for (auto _ : state) {
    fill_scene_drawing(world, &motion, camera.eye(), drawn);
    motion.observe(drawn.figures, 1.0 / 60.0);
    const ViewFrame frame = view_frame(drawn, sky_of(world), camera.eye(), level);
    batch_shapes(frame.shapes, camera.eye(), camera.projection(16.0f / 9.0f) * camera.view(), view);
    if (frame.quality.shadow_resolution > 0) {
      const ShadowFrame map = shadow_frame(camera.focus(), frame.light.sun_direction, frame.quality.shadow_half_width,
                                           frame.quality.shadow_resolution);
      batch_shadow_casters(frame.shapes, camera.focus(), map.view_proj, shadow);
    }
    seen = count_draws(view, false);
    cast = count_draws(shadow, true);
  }
  state.counters["draws"] = static_cast<double>(seen.draws + cast.draws);
  state.counters["instances"] = static_cast<double>(seen.instances + cast.instances);
  state.counters["vertices"] = static_cast<double>(seen.vertices + cast.vertices);
  state.counters["triangles"] = static_cast<double>(seen.triangles + cast.triangles);
  state.counters["shadow_tris"] = static_cast<double>(cast.triangles);
}
BENCHMARK(BM_TownFrameDraws)->ArgName("quality")->Arg(2)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dealership
