// Frame time as the game reads it.
//
// delta is scaled by time_scale (0 pauses game time, game-time waits and physics);
// unscaled_delta is not. The fixed step drives physics at 60 Hz of game time.
#pragma once

#include <cstdint>

namespace dealership {

struct Time {
  double delta = 0.0;                   // seconds of game time this frame
  double unscaled_delta = 0.0;          // seconds of real time this frame
  double time = 0.0;                    // game seconds since the world started
  double unscaled_time = 0.0;           // real seconds since the world started
  double time_scale = 1.0;              // 0 pauses, 1 normal
  double fixed_delta = 1.0 / 60.0;      // seconds per physics step
  double maximum_delta = 1.0 / 3.0;     // a longer frame counts as this much game time
  std::uint64_t frame_count = 0;        // frames begun since the world started
  int vsync_count = 1;                  // 0 = no vertical sync (the town switches it off)
  bool in_fixed_step = false;           // true while fixed updates and physics run
};

}  // namespace dealership
