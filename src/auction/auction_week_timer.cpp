#include "auction/auction_week_timer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/game_manager.h"
#include "platform/scene/world.h"
#include "platform/store/save_store.h"
#include "platform/ui/widgets.h"

namespace dealership {

namespace {
constexpr int kSecondsPerDay = 86400;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;
}  // namespace

namespace {
// Whole seconds left, as the texts count them (negative as 0).
long long whole_seconds_left(float seconds) { return seconds > 0.0f ? static_cast<long long>(std::floor(seconds)) : 0; }
}  // namespace

std::string AuctionWeekTimer::format(float seconds) {
  const long long left = whole_seconds_left(seconds);
  char out[32];
  std::snprintf(out, sizeof out, "%02lldday %02lld:%02lld", left / kSecondsPerDay,
                left % kSecondsPerDay / kSecondsPerHour, left % kSecondsPerHour / kSecondsPerMinute);
  return out;
}

void AuctionWeekTimer::awake() {
  if (!instance) instance = this;
}

void AuctionWeekTimer::on_destroy() {
  // Cleared so a reloaded scene's timer registers instead of a dangling one.
  if (instance == this) instance = nullptr;
}

void AuctionWeekTimer::on_enable() {
  const SaveStore& store = world().store();
  timer = store.has_key(keys::RemainingTime) ? store.get_float(keys::RemainingTime) : static_cast<float>(totalSeconds);
  show_texts();
  restart_ticking(kFirstTickDelay);
}

void AuctionWeekTimer::restart_ticking(double first_delay) {
  ticking_ = true;
  until_tick_ = first_delay;
}

void AuctionWeekTimer::update() {
  if (!ticking_) return;
  until_tick_ -= world().time().delta;
  const double period = 1.0 / static_cast<double>(time);
  while (ticking_ && until_tick_ <= 0.0) {
    tick();
    until_tick_ += period;
  }
}

void AuctionWeekTimer::tick() {
  timer -= 1.0f;
  if (timer <= 0.0f) end();
  // Ticks come up to once a frame; the texts show whole minutes.
  if (whole_seconds_left(timer) / kSecondsPerMinute != shown_minutes_) show_texts();
  // Written every tick (up to once a frame): the store's own policy commits it with the
  // next flushed frame or within 50 ms, so ticking costs no commit of its own.
  world().store().set_float(keys::RemainingTime, timer);
}

void AuctionWeekTimer::end() {
  if (GameManager* gm = GameManager::beside(*this)) world().set_active(gm->auctionTExt, true);
  world().set_active(auctiontimeImage, false);
  timer = 0.0f;
  ticking_ = false;
  onTimerEnd.invoke(world());
}

void AuctionWeekTimer::SetRemainingTime(float seconds) {
  timer = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
  SaveStore& store = world().store();
  store.set_float(keys::RemainingTime, timer);
  store.flush();
  show_texts();
  // Ticks on from the new value as from a fresh start; one at 0 ends at its next tick,
  // as a countdown run down.
  restart_ticking(kFirstTickDelay);
}

void AuctionWeekTimer::ShowCountdownImage(bool shown) { world().set_active(auctiontimeImage, shown); }

void AuctionWeekTimer::show_texts() {
  shown_minutes_ = whole_seconds_left(timer) / kSecondsPerMinute;
  if (!text) return;
  const std::string shown = format(timer);
  set_label(world(), text, shown);
  set_label(world(), text1, shown);
}

void AuctionWeekTimer::describe(Describe<AuctionWeekTimer>& d) {
  d.op(MEMBER(SetRemainingTime))
      .op(MEMBER(ShowCountdownImage))
      .field(MEMBER(timer))
      .field(MEMBER(totalSeconds))
      .field(MEMBER(time))
      .computed("ticking", [](const AuctionWeekTimer& t) { return t.ticking(); })
      .ref(MEMBER(text))
      .ref(MEMBER(text1))
      .ref(MEMBER(auctiontimeImage));
}

}  // namespace dealership
