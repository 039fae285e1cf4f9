// How the view's figures move: their speed and where they are in their stride, kept
// by the window from frame to frame (the game moves figures by setting positions, so
// speed is read from how far each went).
//
// Offers: FigureMotion — gait() of a figure for the frame being drawn, observe() of
// where the figures stood in a drawn frame. Figures not seen in a frame are forgotten,
// so a reloaded scene starts them standing.
// Does not offer: poses (figure_models.h) or moving anything in the game.
#pragma once

#include <span>
#include <vector>

#include "app/window/figure_models.h"
#include "platform/handle.h"
#include "platform/math.h"

namespace dealership {

struct FigureGait {
  float speed = 0.0f;   // metres per second over the ground, eased
  float cycle = 0.0f;   // strides done (walk and run), seconds (idle)
};

struct FigureSighting {
  ObjectId who;
  Vec3 position{};      // world, metres
  FigurePose pose = FigurePose::Idle;
};

class FigureMotion {
 public:
  FigureGait gait(ObjectId who) const;
  // The figures of a drawn frame and the real seconds since the previous one.
  void observe(std::span<const FigureSighting> seen, double dt);

 private:
  struct Track {
    ObjectId who;
    Vec3 position{};
    FigureGait gait;
  };
  static std::uint64_t track_order(const Track& track);
  // By figure, in id order; the two swap each frame so a warm frame allocates nothing.
  std::vector<Track> tracks_, next_;
};

}  // namespace dealership
