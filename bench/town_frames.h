// The timed frame loop of the town benchmarks and the figures they all report:
// microseconds a frame (the benchmark's wall time), "x_realtime" (how many times faster
// than real time at 60 Hz: 16667 us over the frame's time) and "allocs_per_frame" (heap
// allocations a frame in the steady state; "new_per_frame" is the share of operator new).
#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>

#include "platform/scene/world.h"

namespace dealership::bench {

// Frames after loading the town before timing: past its start-up sequences (the
// second car's appearance, saved cars put back in place).
inline constexpr int kStartUpFrames = 240;

// As the headless game runs: a real save folder, a fixed seed and clock, the wall
// clock moving with the frames.
WorldConfig headless_config(const std::filesystem::path& save_dir);

struct FrameLoop {
  std::function<void()> frame;    // one timed frame
  int lap = 0;                    // frames between untimed resets (0: none)
  std::function<void()> reset;    // run untimed after each lap
};

void measure_frames(benchmark::State& state, const FrameLoop& loop);
// The common case: nothing but world.tick(); also reports "updates_listed", the
// components the update walk visits at the end (parked cars add none), and
// "rays_per_frame", the rays searched in Bullet rather than answered as before.
void measure_frames(benchmark::State& state, World& world);

}  // namespace dealership::bench
