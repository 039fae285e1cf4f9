/*
 * Settles a rewarded advert request at once through one of its two callbacks, or stores both until
 * tick() or cancel() ends the countdown, runs one and drops the other.
 */
#include "platform/services/adverts.h"

#include <cmath>
#include <utility>

namespace dealership {
namespace {

void run(std::function<void()> callback) {
  if (callback) callback();
}

}  // namespace

// An unusable duration becomes 0, and such an advert still shows until the next accepted tick(),
// where even tick(0.0) pays it.
Adverts::Adverts(AdvertMode mode, double simulated_seconds)
    : mode_(mode),
      simulated_seconds_(std::isfinite(simulated_seconds) && simulated_seconds > 0.0 ? simulated_seconds
                                                                                     : 0.0) {}

bool Adverts::show_rewarded(std::function<void()> on_reward, std::function<void()> on_failed) {
  if (showing_) return false;
  switch (mode_) {
    case AdvertMode::Grant:
      run(std::move(on_reward));
      return true;
    case AdvertMode::Fail:
      run(std::move(on_failed));
      return false;
    case AdvertMode::Simulated:
      showing_ = true;
      seconds_left_ = simulated_seconds_;
      on_reward_ = std::move(on_reward);
      on_failed_ = std::move(on_failed);
      return true;
  }
  return false;
}

void Adverts::tick(double real_seconds) {
  if (!showing_ || !std::isfinite(real_seconds) || real_seconds < 0.0) return;
  seconds_left_ -= real_seconds;
  if (seconds_left_ > 0.0) return;
  // Finished before the callback runs, so it may request the next advert.
  showing_ = false;
  seconds_left_ = 0.0;
  // Cleared before the reward runs: a callback that requests the next advert stores a new
  // on_failed_, which clearing afterwards would wipe.
  on_failed_ = nullptr;
  run(std::exchange(on_reward_, nullptr));
}

void Adverts::cancel() {
  if (!showing_) return;
  showing_ = false;
  seconds_left_ = 0.0;
  on_reward_ = nullptr;
  run(std::exchange(on_failed_, nullptr));
}

}  // namespace dealership
