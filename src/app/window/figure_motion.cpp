#include "app/window/figure_motion.h"

#include <cmath>

namespace dealership {
namespace {

constexpr float kEaseSeconds = 0.15f;   // speed settles over this: no flicker between poses
constexpr float kJumpMetres = 5.0f;     // farther in one frame is a teleport, not a step

}  // namespace

FigureGait FigureMotion::gait(ObjectId who) const {
  const auto it = tracks_.find(who);
  return it == tracks_.end() ? FigureGait{} : it->second.gait;
}

void FigureMotion::observe(std::span<const FigureSighting> seen, double dt) {
  std::unordered_map<ObjectId, Track> next;
  next.reserve(seen.size());
  const float seconds = static_cast<float>(dt);
  for (const FigureSighting& s : seen) {
    Track track{s.position, {}};
    const auto it = tracks_.find(s.who);
    if (it != tracks_.end() && seconds > 0.0f) {
      track.gait = it->second.gait;
      const Vec3 step = s.position - it->second.position;
      const float metres = glm::length(Vec2(step.x, step.z));
      const float speed = metres > kJumpMetres ? 0.0f : metres / seconds;
      track.gait.speed += (speed - track.gait.speed) * std::min(1.0f, seconds / kEaseSeconds);
      const float stride = figure_stride(s.pose);
      track.gait.cycle += stride > 0.0f ? std::min(metres, kJumpMetres) / stride : seconds;
      track.gait.cycle -= std::floor(track.gait.cycle / 1000.0f) * 1000.0f;   // keeps float precision
    }
    next.emplace(s.who, track);
  }
  tracks_ = std::move(next);
}

}  // namespace dealership
