// AuctionWeekTimer: the countdown to the next auction ("RemainingTime", seconds).
//
// Offers: the scene's `instance` (cleared when it goes), ticking while enabled (first
// tick 1 s after it is switched on, then `time` ticks per second of game time, each
// taking 1 s off; at 0 it shows the hall's label, hides its image, raises onTimerEnd
// and stops), the texts "DDday HH:MM", and the WeekCountdown operations: every change
// from outside goes through SetRemainingTime (clamped at 0, saved and flushed, texts
// refreshed, ticking again 1 s later).
// Does not offer: when the hall opens or closes (the day clock decides; it sets the
// countdown through SetRemainingTime).
#pragma once

#include <string>
#include <string_view>

#include "core/week_countdown.h"
#include "platform/scene/object.h"
#include "platform/ui/ui_event.h"

namespace dealership {

namespace keys {
inline constexpr std::string_view RemainingTime = "RemainingTime";
}

class AuctionWeekTimer final : public Component, public WeekCountdown {
  DEALERSHIP_COMPONENT(AuctionWeekTimer)
 public:
  static inline AuctionWeekTimer* instance = nullptr;

  float timer = 0.0f;         // seconds left
  int totalSeconds = 60;      // the start when nothing is saved
  float time = 1.0f;          // ticks per second of game time
  ObjectId text, text1;       // the countdown's labels
  ObjectId auctiontimeImage;  // shown while the countdown runs
  UiEvent<> onTimerEnd;

  static constexpr double kFirstTickDelay = 1.0;   // game seconds

  // "{D2}day {D2}:{D2}": whole days, hours and minutes of `seconds` (negative as 0).
  static std::string format(float seconds);

  float RemainingTime() const override { return timer; }
  void SetRemainingTime(float seconds) override;
  void ShowCountdownImage(bool shown) override;
  bool ticking() const { return ticking_; }

  static void describe(Describe<AuctionWeekTimer>& d);

 protected:
  void awake() override;
  void on_enable() override;
  void update() override;
  void on_destroy() override;

 private:
  void tick();
  void end();
  void show_texts();
  void restart_ticking(double first_delay);

  bool ticking_ = false;
  double until_tick_ = 0.0;   // game seconds to the next tick
  long long shown_minutes_ = -1;   // whole minutes left the texts last showed
};

}  // namespace dealership
