// UISample every frame: the look-at test, the auction day's morning and window, and,
// late in the frame, the hour texts, "TimeSave" and the evening.
#include <algorithm>
#include <cmath>

#include "core/day_keys.h"
#include "core/day_rules.h"
#include "core/game_manager.h"
#include "core/ui_sample.h"
#include "core/week_countdown.h"
#include "platform/anim/animator.h"
#include "platform/packages/weather/weather_system.h"
#include "platform/physics/physics_world.h"
#include "platform/render/outline.h"
#include "platform/scene/world.h"
#include "platform/store/save_store.h"
#include "platform/ui/widgets.h"

namespace dealership {
namespace {

// Guards the division that normalises the camera's forward.
constexpr float kShortestDirection = 0.00001f;   // a shorter forward counts as none
constexpr const char* kDoorTag = "Door";

}  // namespace

// The window runs before its closing check, because the closing check needs the flags the window
// sets.
void UISample::update() {
  look_at_door();
  morning_notice();
  run_auction_window();
  close_auction_window_after_hours();
}

// One ray decides the hand and the door's outline: no hit hides both, a hit on an object tagged
// Door shows them while the door is closed, and any other hit changes neither.
void UISample::look_at_door() {
  const GameObject* camera = world().find(playerCamera);
  if (!camera || !camera->active_in_hierarchy()) return;
  Vec3 forward = camera->forward();
  const float length = glm::length(forward);
  forward = length < kShortestDirection ? Vec3(0.0f) : forward / length;
  if (forward == Vec3(0.0f)) return;
  const auto hit = world().system<PhysicsWorld>().raycast(camera->position(), forward, interactDistance, mask, false,
                                                          character);
  Outline* highlight = world().component<Outline>(doorAnim);
  if (!hit) {
    world().set_active(hand, false);
    if (highlight) highlight->set_enabled(false);
    return;
  }
  const GameObject* seen = world().find(hit->object);
  if (!seen || seen->tag != kDoorTag) return;   // anything else leaves the hand as it was
  // An open door offers nothing more to open.
  const Animator* door = world().component<Animator>(doorAnim);
  // Without an animator the door counts as closed, so the hand is still offered.
  const bool closed = !door || !door->is_in("DoorOpen");
  world().set_active(hand, closed);
  if (highlight) highlight->set_enabled(closed);
}

void UISample::morning_notice() {
  // The flag stays set while the hour is 10 or later, so the notice waits for the next morning
  // hour and then shows once.
  if (!auctionday || hours() >= day_rules::kAuctionOpens) return;
  world().set_active(auctiondayStartPanel, true);
  auctionday = false;
}

void UISample::run_auction_window() {
  // startAuction is the day's switch; the hour alone never opens the window.
  if (!startAuction || !day_rules::auction_window_open(hours())) return;
  if (GameManager* g = gm()) {
    world().set_active(g->auctionTExt, true);
    world().set_active(g->auctionParticlePoint, true);
    if (WeekCountdown* countdown = week()) countdown->ShowCountdownImage(false);
  }
  // panelOn limits the alert to the first frame of the window, while the rest of this method
  // repeats every frame.
  if (!panelOn) {
    panelOn = true;
    world().set_active(auctionStartAlert, true);
    start_sequence(hide_after(auctionStartAlert, kStartAlertSeconds), "auctionStartAlert");
  }
  if (const GameObject* text = world().find(auctionTimetext)) world().set_active(text->parent(), true);
  // Stops at 0: the window itself closes at 15:00 whatever the countdown reads.
  const float left = std::max(0.0f, auctionStartTime - static_cast<float>(world().time().delta));
  // Once the countdown rests at 0 the value no longer changes and the store is not written again.
  if (left != auctionStartTime) world().store().set_float(keys::AutionStartTimesaveAmount, left);
  auctionStartTime = left;
  set_label(world(), auctionTimetext, day_rules::auction_countdown_text(auctionStartTime));
  // These two flags record that a window has run; the closing check after 15:00 requires both.
  auctionTime = true;
  chairStart = true;
}

void UISample::close_auction_window_after_hours() {
  // Exactly 15.0 belongs neither to the window nor to this check; the first later hour closes the
  // day, and the cleared flags keep it from closing twice.
  if (auctionTime && chairStart && hours() > day_rules::kAuctionCloses) close_auction_day();
}

void UISample::AuctionOff() { close_auction_day(); }

void UISample::seated_in_hall() {
  if (const GameObject* text = world().find(auctionTimetext)) world().set_active(text->parent(), false);
  // Stops the window's per-frame work but leaves auctionTime and chairStart set, so the day still
  // closes after hours.
  startAuction = false;
}

// Shared by AuctionOff and the after-hours check. Clearing startAuction keeps the window from
// reopening if this runs before 15:00.
void UISample::close_auction_day() {
  if (GameManager* g = gm()) {
    world().set_active(g->auctionTExt, false);
    world().set_active(g->auctionParticlePoint, false);
    if (WeekCountdown* countdown = week()) {
      countdown->ShowCountdownImage(true);
      countdown->SetRemainingTime(day_rules::kWeekAfterAuction);
    }
  }
  startAuction = false;
  if (const GameObject* text = world().find(auctionTimetext)) world().set_active(text->parent(), false);
  auctionTime = false;
  chairStart = false;
}

// --- late in the frame -------------------------------------------------------------------

void UISample::late_update() {
  // Both steps below read the clock, and show_hours dereferences it.
  if (!clock()) return;
  show_hours();
  evening();
}

void UISample::show_hours() {
  const float now = hours();
  // The texts change once a second; "TimeSave" with the clock (the store's frame-end
  // policy decides when it reaches the file).
  const long second = static_cast<long>(std::floor(static_cast<double>(now) * 3600.0 + 1e-3));
  // Compares whole seconds of the day: 8.5 h is second 30600. The added 1e-3 lets a product
  // landing within a thousandth below a whole second count as that second.
  if (second != shown_second_) {
    shown_second_ = second;
    const std::string text = clock()->time_text();
    for (ObjectId label : {hourText, hourText1, hourText2, hourText3}) set_label(world(), label, text);
  }
  // Compared with the last hour written, so a stopped clock causes no further writes.
  if (now != saved_hours_) {
    saved_hours_ = now;
    world().store().set_float(keys::TimeSave, now);
  }
}

void UISample::evening() {
  const float now = hours();
  // Showing the warning clears panel, which arms the sleep step below for this evening. At exactly
  // 18.3 h both steps run in one frame, and this order leaves panel set at the end.
  if (day_rules::sleep_warning_due(now) && !beforeSleep) {
    world().set_active(sleepPanel1, true);
    start_sequence(hide_after(sleepPanel1, kWarningSeconds), "sleepWarning");
    beforeSleep = true;
    panel = false;
  }
  // The hour stays past the limit once the clock stops, so panel keeps this from repeating every
  // frame.
  if (day_rules::sleep_due(now) && !panel) {
    panel = true;
    set_walking_controls(false);
    set_simulating(false);
    world().set_active(sleepPanel, true);
  }
}

Sequence UISample::hide_after(ObjectId shown, double real_seconds) {
  // Real seconds, so the panel also goes away when game time is slowed or stopped.
  co_await wait_real_seconds(real_seconds);
  world().set_active(shown, false);
}

}  // namespace dealership
