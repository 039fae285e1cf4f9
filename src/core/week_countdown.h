// WeekCountdown: the time left until the next auction, as the day clock sees it.
//
// Offers: the seconds left, SetRemainingTime (the one way to change them from outside:
// a sleep, an auction day that closes), showing or hiding the countdown's image while
// the hall is open, and `beside`, which finds the countdown on the GameManager object.
// The auction's AuctionWeekTimer implements it, so the day clock (core) needs no
// auction header.
#pragma once

#include "core/game_manager.h"

namespace dealership {

class WeekCountdown {
 public:
  // seconds
  virtual float RemainingTime() const = 0;
  // Sets the seconds left, never below 0; saves them at once, refreshes the texts and
  // ticks on from there (a countdown that had ended runs again when `seconds` > 0).
  virtual void SetRemainingTime(float seconds) = 0;
  virtual void ShowCountdownImage(bool shown) = 0;

  // The countdown kept beside `gm`, or nullptr when the scene has none.
  static WeekCountdown* beside(const GameManager& gm) { return gm.flow<WeekCountdown>(); }

 protected:
  ~WeekCountdown() = default;
};

}  // namespace dealership
