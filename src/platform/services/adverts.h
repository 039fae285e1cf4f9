// Adverts: rewarded adverts, as a stand-in the game and its tests can steer.
//
// Offers: three modes. Grant pays the reward at once, Fail reports failure at once,
// Simulated (the desktop build) shows a countdown that tick() runs down with real,
// unscaled time and then pays the reward; cancel() closes it early without reward.
// At most one advert shows at a time. Callbacks may request the next advert: each is
// moved out of the Adverts before it runs.
// Does not: draw anything (the front end reads showing() and seconds_left()), or
// reach an advertising network.
#pragma once

#include <functional>

namespace dealership {

enum class AdvertMode { Grant, Fail, Simulated };

class Adverts {
 public:
  // `simulated_seconds`: how long a Simulated advert shows, in real seconds.
  explicit Adverts(AdvertMode mode = AdvertMode::Grant, double simulated_seconds = 5.0);

  // Applies to the next request; an advert already showing runs on.
  void set_mode(AdvertMode mode) { mode_ = mode; }
  AdvertMode mode() const { return mode_; }
  // An advert can be requested now: not in Fail mode and none showing.
  bool is_ready() const { return mode_ != AdvertMode::Fail && !showing_; }

  // Shows a rewarded advert. Grant: on_reward runs before this returns. Fail: on_failed
  // runs before this returns, and the result is false. Simulated: the countdown starts.
  // While one is showing the request is refused: false, and nothing runs.
  bool show_rewarded(std::function<void()> on_reward, std::function<void()> on_failed = {});
  // Runs the countdown down by `real_seconds` (negative or non-finite: ignored) and pays
  // the reward when it ends.
  void tick(double real_seconds);
  bool showing() const { return showing_; }
  // Real seconds until the showing advert pays; 0 when none shows.
  double seconds_left() const { return showing_ ? seconds_left_ : 0.0; }
  // The player closed the advert early: no reward, on_failed runs. Nothing showing: no-op.
  void cancel();

 private:
  AdvertMode mode_;
  double simulated_seconds_;
  bool showing_ = false;
  double seconds_left_ = 0.0;
  std::function<void()> on_reward_;
  std::function<void()> on_failed_;
};

}  // namespace dealership
