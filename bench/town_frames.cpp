// Times only the frames: a lap's reset and its allocations stay out of the figures.
#include "town_frames.h"

#include <chrono>
#include <cstdint>

#include "heap_count.h"
#include "platform/physics/physics_world.h"

namespace dealership::bench {

WorldConfig headless_config(const std::filesystem::path& save_dir) {
  return WorldConfig{.save_dir = save_dir,
                     .seed = 1,
                     .clock_start = "2026-01-01T09:00:00",
                     .clock_follows_frames = true,
                     .echo_log = false};
}

// Sums time and heap counts over the stretches between resets; the benchmark's own timer is paused
// separately, so its reported time leaves the reset out too.
void measure_frames(benchmark::State& state, const FrameLoop& loop) {
  using Clock = std::chrono::steady_clock;
  Clock::duration timed{};
  std::uint64_t allocs = 0, news = 0;
  int in_lap = 0;
  HeapCount heap = heap_count();
  Clock::time_point start = Clock::now();
  for (auto _ : state) {
    loop.frame();
    // With lap 3, frames 1 and 2 continue and frame 3 goes on to the reset; lap 0 short-circuits,
    // so reset may stay empty.
    if (loop.lap == 0 || ++in_lap < loop.lap) continue;
    // Leave the reset out of the time and of the allocations.
    timed += Clock::now() - start;
    const HeapCount now = heap_count();
    allocs += now.all - heap.all;
    news += now.cpp - heap.cpp;
    state.PauseTiming();
    loop.reset();
    in_lap = 0;
    state.ResumeTiming();
    // New baselines, taken after the reset so its allocations drop out; the clock is read last,
    // which leaves the heap count untimed.
    heap = heap_count();
    start = Clock::now();
  }
  // Closes the stretch still open when the loop ends: a partial lap, or the whole run when lap is
  // 0.
  timed += Clock::now() - start;
  const HeapCount end = heap_count();
  allocs += end.all - heap.all;
  news += end.cpp - heap.cpp;

  const double frames = static_cast<double>(state.iterations());
  const double us_per_frame = std::chrono::duration<double, std::micro>(timed).count() / frames;
  // At 100 us a frame this gives about 167.
  state.counters["x_realtime"] = 1e6 / 60.0 / us_per_frame;
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / frames;
  state.counters["new_per_frame"] = static_cast<double>(news) / frames;
}

void measure_frames(benchmark::State& state, World& world) {
  // The ray count is a running total, so the loop's share is the difference from here.
  const std::uint64_t rays_before = world.system<PhysicsWorld>().rays_searched();
  measure_frames(state, FrameLoop{.frame = [&world] { world.tick(); }});
  state.counters["updates_listed"] = static_cast<double>(world.listed(kUpdatePhase));
  state.counters["rays_per_frame"] = static_cast<double>(world.system<PhysicsWorld>().rays_searched() - rays_before) /
                                     static_cast<double>(state.iterations());
}

}  // namespace dealership::bench
