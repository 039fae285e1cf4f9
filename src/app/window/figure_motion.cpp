#include "app/window/figure_motion.h"

#include <algorithm>
#include <cmath>

namespace dealership {
namespace {

constexpr float kEaseSeconds = 0.15f;   // speed settles over this: no flicker between poses
constexpr float kJumpMetres = 5.0f;     // farther in one frame is a teleport, not a step

// The tracks' order: by slot, then generation.
std::uint64_t motion_order(ObjectId id) { return (static_cast<std::uint64_t>(id.index) << 32) | id.generation; }

}  // namespace

std::uint64_t FigureMotion::track_order(const Track& track) { return motion_order(track.who); }

FigureGait FigureMotion::gait(ObjectId who) const {
  const auto it = std::ranges::lower_bound(tracks_, motion_order(who), {}, track_order);
  return it != tracks_.end() && it->who == who ? it->gait : FigureGait{};
}

void FigureMotion::observe(std::span<const FigureSighting> seen, double dt) {
  next_.clear();
  const float seconds = static_cast<float>(dt);
  for (const FigureSighting& s : seen) {
    Track track{s.who, s.position, {}};
    const auto it = std::ranges::lower_bound(tracks_, motion_order(s.who), {}, track_order);
    if (it != tracks_.end() && it->who == s.who && seconds > 0.0f) {
      track.gait = it->gait;
      const Vec3 step = s.position - it->position;
      const float metres = glm::length(Vec2(step.x, step.z));
      const float speed = metres > kJumpMetres ? 0.0f : metres / seconds;
      track.gait.speed += (speed - track.gait.speed) * std::min(1.0f, seconds / kEaseSeconds);
      const float stride = figure_stride(s.pose);
      track.gait.cycle += stride > 0.0f ? std::min(metres, kJumpMetres) / stride : seconds;
      track.gait.cycle -= std::floor(track.gait.cycle / 1000.0f) * 1000.0f;   // keeps float precision
    }
    next_.push_back(track);
  }
  std::ranges::stable_sort(next_, {}, track_order);
  // A figure seen twice in a frame keeps its first sighting, as a map's emplace did.
  const auto repeated = std::ranges::unique(next_, {}, track_order);
  next_.erase(repeated.begin(), repeated.end());
  std::swap(tracks_, next_);
}

}  // namespace dealership
