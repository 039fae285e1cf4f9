// Small helpers shared by the town's walking figures (customers and sellers).
//
// Offers: turning a figure to face a point across the ground, and playing an animator
// state only when it is not already playing.
// Does not offer: moving figures (NavAgent does).
#pragma once

#include "platform/anim/animator.h"
#include "platform/scene/object.h"

namespace dealership::figure_walk {

// A horizontal offset whose squared length is at most this is not worth turning to.
inline constexpr float kFaceMin = 0.001f;   // square metres

// Turns `figure` about the vertical to face `target`; nothing when it stands on it.
inline void face(GameObject& figure, Vec3 target) {
  Vec3 offset = target - figure.position();
  offset.y = 0.0f;
  if (glm::dot(offset, offset) <= kFaceMin) return;
  figure.set_rotation(look_rotation(offset));
}

// Plays `state` unless the animator (may be null) is already in it.
inline void play(Animator* animator, const char* state) {
  if (animator && !animator->is_in(state)) animator->play(state);
}

}  // namespace dealership::figure_walk
