// UISample's sleep: OKSleep ends the day and reloads the scene; FadeOff starts the next
// one at the bus stop.
#include "core/car_keys.h"
#include "core/day_keys.h"
#include "core/day_rules.h"
#include "core/game_manager.h"
#include "core/town_moves.h"
#include "core/ui_sample.h"
#include "core/week_countdown.h"
#include "platform/anim/animator.h"
#include "platform/scene/world.h"
#include "platform/store/save_store.h"
#include "progression/achievement_manager.h"

namespace dealership {

void UISample::OKSleep() {
  // One sleep a night: the reload is already on its way.
  if (sleeping_) return;
  // Set before any change, so a second press during the wait cannot add another day or shorten the
  // week twice.
  sleeping_ = true;
  shorten_week();
  SaveStore& store = world().store();
  store.set_int(keys::DayCount, store.get_int(keys::DayCount) + 1);
  beforeSleep = false;
  // The reloaded scene's start() finds this 1, clears it and runs the wake-up.
  store.set_int(keys::SleeptimeStart, 1);
  world().set_active(doorCollider, true);
  if (Animator* door = world().component<Animator>(doorAnim)) door->play("DoorOpen 0");
  world().set_active(fadeInImage, true);
  set_clock(day_rules::kMorningHours);
  world().set_active(sleepPanel, false);
  leave_car_if_driving();
  complete_day_one();
  // The new day, the wake-up flag and the first-day mark go out together, before the reload that
  // reads them is started.
  store.flush();
  start_sequence(sleep_reload(), "sleepReload");
}

void UISample::shorten_week() {
  // With 10 h left, a 13 h sleep asks for -3 h, which SetRemainingTime holds at 0.
  if (WeekCountdown* countdown = week()) countdown->SetRemainingTime(countdown->RemainingTime() - day_rules::kSleepWeekSeconds);
}

void UISample::leave_car_if_driving() {
  GameManager* g = gm();
  if (!g || !g->isDriving) return;
  if (CarLeaving* car = CarLeaving::beside(*g)) car->ExitCar();
}

void UISample::complete_day_one() {
  // Saved, so a later scene's achievements never see the first day again.
  SaveStore& store = world().store();
  if (store.get_int(AchievementManager::kDayOneCompletedKey) != 0) return;
  // The key is stored even when no achievement manager is registered, so the day counts as
  // completed either way.
  store.set_int(AchievementManager::kDayOneCompletedKey, 1);
  if (AchievementManager* achievements = AchievementManager::Instance) {
    achievements->dayOneCompleted = true;
    achievements->CheckAchievements();
  }
}

Sequence UISample::sleep_reload() {
  co_await wait_real_seconds(kSleepReload);
  world().load_scene(world().active_scene());
}

void UISample::FadeOff(float time) { start_sequence(fade_off(time), "FadeOff"); }

Sequence UISample::fade_off(float time) {
  // The screen stays covered during this wait; the walker is moved and the clock set before the
  // fade is taken away below.
  co_await wait_real_seconds(time);
  if (GameManager* g = gm()) {
    if (CharacterTeleport* stops = CharacterTeleport::beside(*g)) stops->TelePortCharacter(kWakeUpBusStop);
  }
  beforeSleep = false;
  // The evening's sleep panel stops the clock, so it has to be started again for the new day.
  set_simulating(true);
  set_clock(day_rules::kMorningHours);
  world().set_active(fadeInImage, false);
  // Shows the cut-scene object again if it was hidden, and leaves its hiding to a separate
  // sequence, so this one ends here.
  world().set_active(timeline, true);
  start_sequence(hide_after(timeline, kTimelineSeconds), "timeline");
}

}  // namespace dealership
