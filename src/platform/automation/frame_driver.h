// How the automation protocol makes time pass: one call per frame.
//
// Headless, a frame is just World::tick. The window front end passes its own driver,
// which also polls events and draws, so a script played in the window looks the same
// as one played headless. Does not offer: pacing (drivers run as fast as they can).
#pragma once

#include "platform/scene/world.h"

namespace dealership {

class FrameDriver {
 public:
  virtual ~FrameDriver() = default;
  // Runs exactly one frame of `unscaled_dt` real seconds (World::override_next_frame_time
  // still replaces it for the frame after a `frametime` command).
  virtual void advance_frame(double unscaled_dt) = 0;
};

// Frames with no window: the world ticks and nothing is drawn.
class HeadlessFrameDriver : public FrameDriver {
 public:
  explicit HeadlessFrameDriver(World& world) : world_(world) {}
  void advance_frame(double unscaled_dt) override { world_.tick(unscaled_dt); }

 private:
  World& world_;
};

}  // namespace dealership
