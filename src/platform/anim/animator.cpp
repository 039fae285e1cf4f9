/*
 * Runs a small state machine driven by named parameters. Setters store a value and wake the
 * component; update() then takes at most one matching transition, or rests when none holds. State
 * time is derived from a start stamp on the game clock, so it advances even while updates rest.
 */
#include "platform/anim/animator.h"

#include <algorithm>

#include "platform/scene/world.h"

namespace dealership {

float Animator::get_float(const std::string& name) const {
  auto it = params_.find(name);
  return it == params_.end() ? 0.0f : it->second;
}

void Animator::set_float(const std::string& name, float value) {
  // A first write counts as a change even when it is 0: update() ignores parameters never set,
  // although get_float() reads them as 0.
  auto [it, added] = params_.try_emplace(name, value);
  if (!added && it->second == value) return;
  it->second = value;
  changed();
}

void Animator::set_trigger(const std::string& name) {
  triggers_[name] = true;
  changed();
}

void Animator::add_transition(AnimatorTransition transition) {
  transitions_.push_back(std::move(transition));
  changed();
}

void Animator::changed() {
  if (!transitions_.empty()) wake();
}

float Animator::ik_weight(const std::string& goal) const {
  auto it = ik_weights_.find(goal);
  return it == ik_weights_.end() ? 0.0f : it->second;
}

void Animator::set_ik_weight(const std::string& goal, float weight) {
  auto [it, added] = ik_weights_.try_emplace(goal, weight);
  if (!added && it->second == weight) return;
  it->second = weight;
  ++ik_changes_;
}

// With time 10.0 and delta 0.5, the early stages read 9.5 and later ones 10.0.
double Animator::clock() const {
  const Time& t = world().time();
  switch (world().stage()) {
    case FrameStage::Clocks:
    case FrameStage::Start:
    case FrameStage::FixedSteps: return t.time - t.delta;
    default: return t.time;
  }
}

double Animator::state_time() const { return running_ ? clock() - state_since_ : held_time_; }

float Animator::state_progress(double seconds) const {
  // The negated test also catches NaN.
  if (!(seconds > 0.0)) return 1.0f;
  return static_cast<float>(std::clamp(state_time() / seconds, 0.0, 1.0));
}

void Animator::play(const std::string& state) {
  if (state == current_state()) return;
  state_ = state;
  held_time_ = 0.0;
  if (running_) state_since_ = clock();
  changed();
}

void Animator::on_enable() {
  running_ = true;
  // Back-dates the start: 3 s held at clock 10 gives 7, so state_time() resumes at 3.
  state_since_ = clock() - held_time_;
}

void Animator::on_disable() {
  // Must precede clearing running_, or state_time() would return the old held value.
  held_time_ = state_time();
  running_ = false;
}

void Animator::update() {
  // Transitions are tried in the order added; the first match wins.
  for (const AnimatorTransition& t : transitions_) {
    if (!t.from.empty() && t.from != current_state()) continue;
    if (t.to == current_state()) continue;
    const bool is_trigger = triggers_.count(t.parameter) != 0;
    if (is_trigger || (params_.count(t.parameter) && params_.at(t.parameter) == t.equals)) {
      // A trigger is spent only by the transition it causes; otherwise it stays set.
      if (is_trigger) triggers_.erase(t.parameter);
      play(t.to);
      return;   // the new state's transitions are checked at the next update
    }
  }
  rest();   // nothing holds: nothing to check until a parameter or the state changes
}

void Animator::describe(Describe<Animator>& d) {
  d.computed("state", [](const Animator& a) { return a.current_state(); })
      .computed("state_time", [](const Animator& a) { return a.state_time(); })
      .op(MEMBER(play))
      .op(MEMBER(set_trigger));
}

}  // namespace dealership
