// The CPU side of what the window draws: building every model once at start, and
// turning the real town into shapes each frame (rules, posed cars and figures).
// Needs no display.
#include <benchmark/benchmark.h>

#include <glm/gtc/matrix_transform.hpp>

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

// What a drawn frame of the town asks of GL at a quality level (0 LOW .. 2 HIGH): the
// scene walk, the level's cut and the batching of the view and of the sun's map, with
// the counts both passes draw. Views: 0 the follow camera behind the player at the
// start, 1 down the main road from its west end, 2 m up (most of the town ahead).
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
  const bool street = state.range(1) == 1;
  const Vec3 eye = street ? Vec3(-145, 2, 60) : camera.eye();
  const Vec3 focus = street ? Vec3(-139, 1.5f, 60) : camera.focus();
  const Mat4 view = street ? glm::lookAt(eye, Vec3(150, 1, 60), kVecUp) : camera.view();
  const Mat4 view_proj = camera.projection(16.0f / 9.0f) * view;
  FigureMotion motion;
  SceneDrawing drawn;
  BatchedShapes seen, cast;
  DrawCounts in_view, in_map;
  for (auto _ : state) {
    fill_scene_drawing(world, &motion, eye, drawn);
    motion.observe(drawn.figures, 1.0 / 60.0);
    const ViewFrame frame = view_frame(drawn, sky_of(world), eye, level);
    batch_shapes(frame.shapes, eye, view_proj, seen);
    if (frame.quality.shadow_resolution > 0) {
      const ShadowFrame map = shadow_frame(focus, frame.light.sun_direction, frame.quality.shadow_half_width,
                                           frame.quality.shadow_resolution);
      batch_shadow_casters(frame.shapes, focus, map.view_proj, cast,
                           ShadowedView{view_proj, frame.light.sun_direction});
    }
    in_view = count_draws(seen, false);
    in_map = count_draws(cast, true);
  }
  state.counters["draws"] = static_cast<double>(in_view.draws + in_map.draws);
  state.counters["instances"] = static_cast<double>(in_view.instances + in_map.instances);
  state.counters["vertices"] = static_cast<double>(in_view.vertices + in_map.vertices);
  state.counters["triangles"] = static_cast<double>(in_view.triangles + in_map.triangles);
  state.counters["shadow_tris"] = static_cast<double>(in_map.triangles);
}
BENCHMARK(BM_TownFrameDraws)
    ->ArgNames({"quality", "view"})
    ->ArgsProduct({{2, 1, 0}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dealership
