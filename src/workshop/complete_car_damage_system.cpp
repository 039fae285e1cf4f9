/*
 * Keeps a car's damage record from the collision to the save store. on_collision_enter filters
 * contacts and names the area hit; after a delay HandleDamage sets that area's flag, lowers health
 * and saves both. StartUp reads the record back and RepairCar resets it. These paths share the
 * flags, the health figure and the two keys, so the keys must exist before anything is loaded or
 * saved.
 */
#include "workshop/complete_car_damage_system.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/packages/vehicle/car_damage.h"
#include "platform/scene/world.h"
#include "platform/services/log.h"
#include "platform/store/save_store.h"
#include "platform/text_format.h"
#include "workshop/damage_display.h"

namespace dealership {

void CompleteCarDamageSystem::start() { start_sequence(StartUp(), "StartUp"); }

// The order matters: the keys come before both loads, and LoadHealth must set damagePercent before
// ChecPercentage decides on the button.
Sequence CompleteCarDamageSystem::StartUp() {
  co_await wait_real_seconds(kStartWait);
  build_keys();
  LoadHealth();
  ChecPercentage();
  if (CarDamage* dents = world().component<CarDamage>(demadgecall)) dents->load();
  LoadDamageState();
}

// An object's name becomes the id only when none is set, so for such a car renaming the object
// leads to different keys and the earlier record is no longer found.
void CompleteCarDamageSystem::build_keys() {
  if (carID.empty()) carID = object().name;
  healthKey = kHealthPrefix + carID;
  damageKey = kStatePrefix + carID;
}

// --- collisions ----------------------------------------------------------------------

void CompleteCarDamageSystem::on_collision_enter(const Collision& collision) {
  // The layer is held to 0..31 before the shift, because shifting a 32-bit value by a negative
  // count or by 32 and more is undefined.
  const GameObject* other = world().find(collision.other);
  if (!other || other->layer() < 0 || other->layer() > 31 || !(damageLayers & (1 << other->layer()))) return;
  const double now = world().time().time;
  lastCollisionTime = static_cast<float>(now);
  // patch_centre divides by the number of contacts, so an empty list must stop here.
  if (collision.contacts.empty()) return;
  const float speed = collision.impact_speed();
  if (speed < minImpactSpeed) {
    char line[64];
    std::snprintf(line, sizeof line, "%.2f", speed);
    world().log().info("[" + carID + "] Collision too soft: " + line + ", no damage.");
    return;
  }
  // One crash reports several contacts (a bounce, a second panel): the first counts.
  if (now - lastHitTime_ < collisionCooldown) return;
  // Only a counted hit moves this time; dropped contacts do not prolong the cooldown. At 0.5
  // seconds, a hit at 10.0 counts, one at 10.3 is dropped and one at 10.6 counts again.
  lastHitTime_ = now;
  HandleDamageUIStart(GetHitArea(patch_centre(collision)));
}

// Where the body met the other: a flat side against a wall touches at its corners, whose
// first alone would read as an end, so the hit is judged at the middle of the points.
Vec3 CompleteCarDamageSystem::patch_centre(const Collision& collision) {
  // A plain average in the car's own space: points (1, 0, 2) and (1, 0, -2) give (1, 0, 0), the
  // middle of the side rather than either end.
  Vec3 sum{};
  for (const ContactPoint& p : collision.contacts) sum += p.local_point;
  return sum / static_cast<float>(collision.contacts.size());
}

std::string CompleteCarDamageSystem::GetHitArea(Vec3 local_point) const {
  return std::string(hit_area({frontThreshold, backThreshold, sideThreshold}, local_point));
}

// --- one hit ---------------------------------------------------------------------------

void CompleteCarDamageSystem::HandleDamageUIStart(std::string area) {
  start_sequence(HandleDamageUI(std::move(area)), "HandleDamageUI");
}

// The area is held by value, since the text must survive the wait before the hit is applied.
Sequence CompleteCarDamageSystem::HandleDamageUI(std::string area) {
  co_await wait_seconds(kHitDelay);   // game time: held while the game is paused
  HandleDamage(area);
  co_await wait_real_seconds(kAfterHit);
}

// Health drops while the front or back flag is set, whichever area was hit now: after a front hit,
// a side hit costs health too, but side hits alone cost none. With a multiplier of 2, the sixth
// costly hit from 100 leaves 88, so damagePercent reaches 12 and the button shows.
void CompleteCarDamageSystem::HandleDamage(std::string area) {
  // The operation is published by name and can be called before StartUp has built the keys.
  if (healthKey.empty()) build_keys();
  ApplyVisualDamage(area);
  SaveDamageState(area);
  if (damaged(damageState[kFrontFlag]) || damaged(damageState[kBackFlag])) {
    carHealth = std::clamp(carHealth - damageMultiplier, 0.0f, 100.0f);
    damagePercent = 100.0f - carHealth;
    if (damagePercent >= kButtonOnHit) {
      show_button(true);
      const bool both = damaged(damageState[kFrontFlag]) && damaged(damageState[kBackFlag]);
      // Two damaged ends take precedence over the area just hit. A side hit with one damaged end
      // passes an empty name, which only clears the first pictures.
      ShowImage(both ? "full" : (area == "front" || area == "back") ? area : "");
    }
  }
  SaveHealth();
}

// An area that flag_of does not know leaves the flags as they are. Flags are only set here;
// RepairCar is what clears them.
void CompleteCarDamageSystem::ApplyVisualDamage(std::string area) {
  if (const auto flag = flag_of(area)) damageState[*flag] = "1";
}

void CompleteCarDamageSystem::SaveDamageState(std::string) {
  SaveStore& store = world().store();
  store.set_string(damageKey, join_flags(damageState));
  store.flush();
}

void CompleteCarDamageSystem::SaveHealth() {
  SaveStore& store = world().store();
  store.set_float(healthKey, carHealth);
  store.flush();
}

// --- loading -------------------------------------------------------------------------

void CompleteCarDamageSystem::LoadHealth() {
  const SaveStore& store = world().store();
  // Stays in force when the key is absent or the stored value is not finite.
  carHealth = 100.0f;
  if (store.has_key(healthKey)) {
    const float stored = store.get_float(healthKey);
    // A hand-edited or foreign save may hold anything: health stays a figure of 0..100.
    if (std::isfinite(stored)) carHealth = std::clamp(stored, 0.0f, 100.0f);
    // Reports a corrected value: a stored 140 loads as 100 and is logged. A stored NaN is logged
    // too, as it compares unequal to every number.
    if (carHealth != stored) {
      world().log().warning(healthKey + " holds " + format_number(stored) + "; the car loads with " +
                            format_number(carHealth));
    }
  }
  damagePercent = 100.0f - carHealth;
}

// A missing key or text that split_flags rejects leaves both the flags and the pictures untouched.
// Damaged sides alone give an empty area name, since only the ends have pictures.
void CompleteCarDamageSystem::LoadDamageState() {
  const SaveStore& store = world().store();
  if (!store.has_key(damageKey)) return;
  const auto flags = split_flags(store.get_string(damageKey));
  if (!flags) return;
  damageState = *flags;
  const bool front = damaged(damageState[kFrontFlag]), back = damaged(damageState[kBackFlag]);
  ShowImage(front && back ? "full" : front ? "front" : back ? "back" : "");
}

// --- the shared button and pictures ----------------------------------------------------

DamageDisplay* CompleteCarDamageSystem::shared_display() { return world().component<DamageDisplay>(display); }

void CompleteCarDamageSystem::show_button(bool shown) {
  if (DamageDisplay* d = shared_display()) d->show_button(shown);
}

// Sets the button both ways, unlike a hit, which only turns it on. At 14 percent a hit shows the
// button, while this check hides it.
void CompleteCarDamageSystem::ChecPercentage() { show_button(damagePercent >= kButtonOnCheck); }

// The first pictures are cleared before the new pair is shown, so going from "front" to "full"
// does not leave the first front picture on.
void CompleteCarDamageSystem::ShowImage(std::string area) {
  world().log().info("AreaCheck" + area);
  DamageDisplay* d = shared_display();
  if (!d) return;
  d->hide_first_set();
  d->show_pictures(area);
}

// --- repair --------------------------------------------------------------------------

void CompleteCarDamageSystem::RepairCar() {
  if (healthKey.empty()) build_keys();
  SaveStore& store = world().store();
  if (!savevalue.empty()) {
    store.set_int(savevalue, 0);
    store.delete_key(savevalue);
  }
  carHealth = 100.0f;
  damageState = {"0", "0", "0", "0"};
  store.set_float(healthKey, carHealth);
  store.set_string(damageKey, join_flags(damageState));
  store.flush();
  if (DamageDisplay* d = shared_display()) d->hide_all();
  CarDamage* dents = world().component<CarDamage>(demadgecall);
  if (dents) dents->request_repair();
  // Reading back the 100 just stored is what brings damagePercent to 0; the lines above reset only
  // the health and the flags.
  LoadHealth();
  if (dents) dents->delete_saved();
}

// Publishes the delayed hit as "HandleDamageUI" through HandleDamageUIStart, which starts the
// sequence, and the four flags as one joined text in their saved form.
void CompleteCarDamageSystem::describe(Describe<CompleteCarDamageSystem>& d) {
  d.field(MEMBER(lastCollisionTime))
      .field(MEMBER(collisionCooldown))
      .field(MEMBER(savevalue))
      .ref(MEMBER(demadgecall))
      .field(MEMBER(damagePercent))
      .field(MEMBER(carID))
      .field(MEMBER(carHealth))
      .field(MEMBER(damageMultiplier))
      .field(MEMBER(minImpactSpeed))
      .field(MEMBER(frontThreshold))
      .field(MEMBER(backThreshold))
      .field(MEMBER(sideThreshold))
      .field(MEMBER(healthKey))
      .field(MEMBER(damageKey))
      .field(MEMBER(damageLayers))
      .computed("damageState", [](const CompleteCarDamageSystem& c) { return join_flags(c.damageState); })
      .op("HandleDamage", &CompleteCarDamageSystem::HandleDamage)
      .op("HandleDamageUI", &CompleteCarDamageSystem::HandleDamageUIStart)
      .op(MEMBER(ApplyVisualDamage))
      .op(MEMBER(SaveDamageState))
      .op(MEMBER(ShowImage))
      .op(MEMBER(SaveHealth))
      .op(MEMBER(LoadHealth))
      .op(MEMBER(LoadDamageState))
      .op(MEMBER(ChecPercentage))
      .op(MEMBER(RepairCar));
}

}  // namespace dealership
