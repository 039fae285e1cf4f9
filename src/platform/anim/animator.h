// A stand-in for animation controllers: named states, parameters and transitions,
// with the current state, how long it has run and how far through a clip of a given
// length it is. Nothing is posed or drawn; the game checks states and parameters, and
// the front end may colour or tilt figures.
//
// Offers: bool/int/float/trigger parameters, play(state), transitions taken when a
// parameter condition holds (checked at the next update), inverse-kinematics goal
// weights. An animator with nothing to check (no transitions, or no parameter changed
// since it last checked) rests off the update walk; its state time still runs, counted
// from the game clock.
// Does not offer: blending, clips, bones.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/scene/object.h"

namespace dealership {

struct AnimatorTransition {
  std::string from;          // empty: from any state
  std::string to;
  std::string parameter;     // bool/int/float/trigger name
  float equals = 1.0f;       // the parameter's value that takes the transition (triggers: set)
};

class Animator final : public Component {
  DEALERSHIP_COMPONENT(Animator)
 public:
  std::string default_state = "Idle";

  void add_transition(AnimatorTransition transition);
  const std::vector<AnimatorTransition>& transitions() const { return transitions_; }

  void set_bool(const std::string& name, bool value) { set_float(name, value ? 1.0f : 0.0f); }
  void set_integer(const std::string& name, int value) { set_float(name, static_cast<float>(value)); }
  void set_float(const std::string& name, float value);
  void set_trigger(const std::string& name);
  void reset_trigger(const std::string& name) { triggers_.erase(name); }
  bool get_bool(const std::string& name) const { return get_float(name) != 0.0f; }
  int get_integer(const std::string& name) const { return static_cast<int>(get_float(name)); }
  float get_float(const std::string& name) const;
  bool trigger_set(const std::string& name) const { return triggers_.count(name) != 0; }

  void play(const std::string& state);
  const std::string& current_state() const { return state_.empty() ? default_state : state_; }
  bool is_in(const std::string& state) const { return current_state() == state; }
  double state_time() const;   // game seconds in the current state while active
  // How far the current state is through a clip of `seconds`: 0..1, 1 once it has run
  // that long (and for a clip of no length).
  float state_progress(double seconds) const;

  // Inverse-kinematics goals (hands and feet at the wheel): weight 0..1 per goal name.
  void set_ik_weight(const std::string& goal, float weight);
  float ik_weight(const std::string& goal) const;
  // Counts the writes that changed a goal's weight: a writer that finds it where it
  // left it knows the weights are still its own.
  std::uint64_t ik_changes() const { return ik_changes_; }

  static void describe(Describe<Animator>& d);

 protected:
  void on_enable() override;
  void on_disable() override;
  void update() override;

 private:
  // The game time a state's time is counted to now: this frame's delta counts from
  // the updates on, as when every animator added it at its update.
  double clock() const;
  // A parameter, trigger or transition changed: back on the walk if it has transitions.
  void changed();

  std::vector<AnimatorTransition> transitions_;
  std::map<std::string, float> params_;
  std::map<std::string, bool> triggers_;
  std::map<std::string, float> ik_weights_;
  std::uint64_t ik_changes_ = 0;
  std::string state_;
  double state_since_ = 0.0;    // clock() when the state began, less any time switched off
  double held_time_ = 0.0;      // the state's time while switched off or hidden
  bool running_ = false;        // enabled on an active object: the state's time runs
};

}  // namespace dealership
