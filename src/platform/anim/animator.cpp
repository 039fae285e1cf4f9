#include "platform/anim/animator.h"

#include <algorithm>

#include "platform/scene/world.h"

namespace dealership {

float Animator::get_float(const std::string& name) const {
  auto it = params_.find(name);
  return it == params_.end() ? 0.0f : it->second;
}

float Animator::ik_weight(const std::string& goal) const {
  auto it = ik_weights_.find(goal);
  return it == ik_weights_.end() ? 0.0f : it->second;
}

float Animator::state_progress(double seconds) const {
  if (!(seconds > 0.0)) return 1.0f;
  return static_cast<float>(std::clamp(state_time_ / seconds, 0.0, 1.0));
}

void Animator::play(const std::string& state) {
  if (state == current_state()) return;
  state_ = state;
  state_time_ = 0.0;
}

void Animator::update() {
  state_time_ += world().time().delta;
  for (const AnimatorTransition& t : transitions) {
    if (!t.from.empty() && t.from != current_state()) continue;
    if (t.to == current_state()) continue;
    const bool is_trigger = triggers_.count(t.parameter) != 0;
    if (is_trigger || (params_.count(t.parameter) && params_.at(t.parameter) == t.equals)) {
      if (is_trigger) triggers_.erase(t.parameter);
      play(t.to);
      break;
    }
  }
}

void Animator::describe(Describe<Animator>& d) {
  d.computed("state", [](const Animator& a) { return a.current_state(); })
      .computed("state_time", [](const Animator& a) { return a.state_time(); })
      .op(MEMBER(play))
      .op(MEMBER(set_trigger));
}

}  // namespace dealership
