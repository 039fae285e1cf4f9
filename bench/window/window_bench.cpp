// Frames per second and resident memory of the window on the town test scene and on
// the game's real town (its data, figures, cars and panels).
// Needs a display: run under `scripts/with-display` (LIBGL_ALWAYS_SOFTWARE=1
// for Mesa's llvmpipe); without one the benchmark reports an error and skips.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

#include "app/window/pass_counter.h"
#include "app/window/window_session.h"
#include "platform/input_queue.h"
#include "platform/scene/world.h"
#include "real_town.h"
#include "town_scene.h"

namespace dealership {
namespace {

double resident_megabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages_total = 0, pages_resident = 0;
  statm >> pages_total >> pages_resident;
  return static_cast<double>(pages_resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// CPU seconds of every thread of the process so far: the renderer's threads included,
// so on a shared machine the work a frame costs shows even when others take the cores.
double process_cpu_seconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The window on `world`, uncapped, after 30 game frames that warm up caches and the
// driver; nullptr (the benchmark skipped) when no window opens.
std::unique_ptr<WindowSession> warm_window(benchmark::State& state, World& world) {
  AppOptions options;
  std::string error;
  auto session = WindowSession::open(world, options, error, WindowDef{.cap_frame_rate = false, .vsync = false});
  if (!session) {
    state.SkipWithError(("no window: " + error).c_str());
    return nullptr;
  }
  for (int i = 0; i < 30; ++i) session->step(1.0 / 60.0);
  return session;
}

// One iteration: one drawn frame at 1280x720, no cap, and the 60 Hz game steps real time
// asks for before it (a script's step() draws only when a display frame has passed).
void measure_frames(benchmark::State& state, World& world) {
  const auto session = warm_window(state, world);
  if (!session) return;
  const double cpu_before = process_cpu_seconds();
  for (auto _ : state) session->frame();
  const double cpu_per_frame = (process_cpu_seconds() - cpu_before) / static_cast<double>(state.iterations());
  // What a frame costs in CPU time over all threads (the game, the software GL's
  // threads): on 2 cores of its own a frame takes at least half of it.
  state.counters["cpu_ms"] = cpu_per_frame * 1000.0;
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["rss_MB"] = resident_megabytes();
}

void BM_WindowTownFrame(benchmark::State& state) {
  World world;
  build_town_scene(world);
  measure_frames(state, world);
}
BENCHMARK(BM_WindowTownFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

// The town a player walks in, from a fresh save; arguments: the quality level (0 LOW,
// 1 MEDIUM, 2 HIGH) and the render scale in percent.
void BM_WindowRealTownFrame(benchmark::State& state) {
  const std::unique_ptr<World> world = bench::real_town(state);
  if (!world) return;
  world->graphics().set_quality_level(static_cast<int>(state.range(0)));
  world->graphics().set_render_scale(static_cast<float>(state.range(1)) / 100.0f);
  measure_frames(state, *world);
}
BENCHMARK(BM_WindowRealTownFrame)
    ->ArgNames({"quality", "scale%"})
    ->Args({2, 100})
    ->Args({1, 100})
    ->Args({0, 100})
    ->Args({2, 70})   // the slow-frame handler's reduced view
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();

// The town at 22:00 on the street among the lamps, looking down it: no sun and so no
// shadow map, the street lamps' light pools (light_pools.h) on the ground, and the day
// over, so the sleep panel over the view as a player sees it at that hour.
void BM_WindowRealTownNight(benchmark::State& state) {
  const std::unique_ptr<World> world = bench::real_town(state, 22.0f);
  if (!world) return;
  world->graphics().set_quality_level(static_cast<int>(state.range(0)));
  if (GameObject* character = world->find_with_tag("Character")) character->set_position({-45, 0, 63});
  world->queue_input(heading_event(90.0f));
  measure_frames(state, *world);
}
BENCHMARK(BM_WindowRealTownNight)
    ->ArgNames({"quality"})
    ->Arg(2)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();

// What each pass costs a frame, as shares of the pixels of the target it draws into
// (the view's passes share the view's pixels, the shadow map's are its texels): "pass_"
// counters are the fragments that passed the depth test (1: each pixel once), "frag_"
// every fragment the rasteriser made, tested or shaded (where the driver counts them),
// "ktri_" the thousands of triangles sent a frame, and "ms_" the CPU milliseconds of all
// threads a frame while the pass ran alone (the driver's vertex, binning and raster
// work). The queries stall round every pass, so this one measures work, not speed;
// arguments as above.
void BM_WindowRealTownPasses(benchmark::State& state) {
  const std::unique_ptr<World> world = bench::real_town(state);
  if (!world) return;
  world->graphics().set_quality_level(static_cast<int>(state.range(0)));
  world->graphics().set_render_scale(static_cast<float>(state.range(1)) / 100.0f);
  const auto session = warm_window(state, *world);
  if (!session) return;
  PassCounter& counter = session->pass_counter();
  counter.enable(true);
  for (auto _ : state) session->frame();
  counter.enable(false);
  const PassTotals& t = counter.totals();
  const double frames = std::max(t.frames, 1);
  for (std::size_t i = 0; i < kFramePasses; ++i) {
    if (t.pixels[i] <= 0.0) continue;
    const std::string name(frame_pass_name(static_cast<FramePass>(i)));
    state.counters["pass_" + name] = t.passed[i] / t.pixels[i];
    if (t.shaded[i] > 0.0) state.counters["frag_" + name] = t.shaded[i] / t.pixels[i];
    if (t.triangles[i] > 0.0) state.counters["ktri_" + name] = t.triangles[i] / frames / 1000.0;
    state.counters["ms_" + name] = t.cpu_seconds[i] / frames * 1000.0;
  }
}
BENCHMARK(BM_WindowRealTownPasses)
    ->ArgNames({"quality", "scale%"})
    ->Args({2, 100})
    ->Args({1, 100})
    ->Args({0, 100})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40)
    ->UseRealTime();

}  // namespace
}  // namespace dealership

BENCHMARK_MAIN();
