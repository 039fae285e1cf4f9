/*
 * Takes a damaged car from offer to finished repair. RePairCar charges for it, records it as
 * pending and starts the lift; the mechanic's sequence then calls lower_lift, RepairAreaDemadge
 * and release_lift, in that order. The quick repair skips the lift, and start finishes a pending
 * repair from an earlier scene; all three end in complete_repair. `liftedCar` marks a running job
 * and bars a second payment, while update moves the lift only when woken.
 */
#include "workshop/shop/repair_shop_flow.h"

#include <algorithm>
#include <cmath>

#include "core/car_keys.h"
#include "core/game_manager.h"
#include "core/money.h"
#include "core/play_modes.h"
#include "garage/driving_flow.h"
#include "platform/anim/animator.h"
#include "platform/scene/world.h"
#include "platform/services/log.h"
#include "platform/store/save_store.h"
#include "platform/text_format.h"
#include "platform/ui/widgets.h"
#include "workshop/car_customization_ui.h"
#include "workshop/complete_car_damage_system.h"
#include "workshop/shop/repair_person.h"

namespace dealership {

GameManager& RepairShopFlow::manager() { return GameManager::of(*this); }

// Null when the index is outside the catalogue or the list of cars, when the object is gone, or
// when it has no damage record. class_of turns each of these into "none", so any other class
// proves that the index is valid.
CompleteCarDamageSystem* RepairShopFlow::damage_of(int car) {
  GameManager& gm = manager();
  if (!gm.carData.valid_index(car) || static_cast<std::size_t>(car) >= gm.cars.size()) return nullptr;
  GameObject* o = world().find(gm.cars[static_cast<std::size_t>(car)]);
  return o ? o->get_component<CompleteCarDamageSystem>() : nullptr;
}

DamageClass RepairShopFlow::class_of(int car) {
  const CompleteCarDamageSystem* d = damage_of(car);
  return d ? damage_class(d->damageState) : DamageClass::none;
}

// The car is looked up before the class is tested, so the index must be valid even for "none".
// Callers make sure of it by asking class_of first.
float RepairShopFlow::class_value(int car, DamageClass c) {
  const CarData& entry = manager().car(car);
  return c == DamageClass::full ? entry.fullDemadgeValue : c == DamageClass::half ? entry.halfDemadgeValue : 0.0f;
}

void RepairShopFlow::alert_no_coins() {
  if (CarCustomizationUI::instance) CarCustomizationUI::instance->ShowNotEnoughCoins();
}

// A repair paid for before the last scene ended is done now: its coins were taken.
void RepairShopFlow::start() {
  // Read before any repair can raise the lift: update sinks back to this height, and release_lift
  // puts both the lift and the car on it.
  if (GameObject* lift = world().find(lifterAnim)) liftRest_ = lift->position().y;
  SaveStore& store = world().store();
  if (store.has_key(kPendingRepair)) {
    const int car = store.get_int(kPendingRepair);
    // An index that no longer fits the catalogue is dropped with its key, not tried again at every
    // start.
    if (manager().carData.valid_index(car)) {
      world().log().info("The repair paid for " + manager().car(car).carName + " is completed");
      // Completed before the key is deleted, so that the payment stays on record until its effects
      // are written.
      complete_repair(car);
    }
    store.delete_key(kPendingRepair);
    store.flush();
  }
  rest();
}

// --- the mechanic's offer -------------------------------------------------------------

void RepairShopFlow::RepairPersonConversationStart() {
  GameManager& gm = manager();
  const int car = gm.repairAreaValue;
  // class_of reads the record's flags, so they are loaded first; the same order holds wherever a
  // repair is priced.
  if (CompleteCarDamageSystem* d = damage_of(car)) d->LoadDamageState();
  const DamageClass c = class_of(car);
  // An undamaged car leaves the old amount standing, which does no harm to the offer because
  // show_offer then hides the price.
  if (c != DamageClass::none) repairCarAmount = money::whole_coins(class_value(car, c));
  show_offer(c != DamageClass::none);
  world().set_active(gm.repairPersonPanel, false);   // its question is answered
  show_mode(world(), gm.controls, PlayMode::walking, false);
  if (DrivingFlow* driving = gm.flow<DrivingFlow>()) world().set_active(driving->repairsmallPanel, false);
  world().set_active(repairBigPanel, true);
  world().set_active(gm.miniMap, false);
}

// The offer's face: its first child always, the price and the button only for a damaged car.
void RepairShopFlow::show_offer(bool damaged) {
  // The notice and the offer share one panel, so turning on one face means turning off the other.
  world().set_active(putAreademageThing, false);
  world().set_active(repairReademadgeThing, true);
  if (GameObject* offer = world().find(repairReademadgeThing)) {
    if (GameObject* info = offer->child(0)) info->set_active(true);
    if (GameObject* price = offer->child(1)) price->set_active(damaged);
  }
  world().set_active(repairAreademadgeText, !damaged);
  if (damaged) {
    set_label(world(), repairamountText, format_number(repairCarAmount));
  } else {
    set_label(world(), repairAreademadgeText, kAlreadyRepaired);
  }
}

// --- the paid repair on the lift ----------------------------------------------------

void RepairShopFlow::RePairCar() {
  GameManager& gm = manager();
  if (liftedCar >= 0) return;   // paid once: the mechanic is already at work
  const int car = gm.repairAreaValue;
  // Only a car present in the repair area can be paid for, and its index is used unchecked by
  // start_lift further on.
  if (!gm.repairareaCheck || !gm.carData.valid_index(car)) return;
  if (CompleteCarDamageSystem* d = damage_of(car)) d->LoadDamageState();
  const DamageClass c = class_of(car);
  if (c == DamageClass::none) return show_offer(false);   // nothing to repair, nothing to pay
  // Priced now, from the damage the car has now.
  repairCarAmount = money::whole_coins(class_value(car, c));
  set_label(world(), repairamountText, format_number(repairCarAmount));
  SaveStore& store = world().store();
  // The exact price is enough: at a price of 800, a player with 800 coins pays and is left with 0,
  // while one with 799 gets the alert and no job is started.
  if (store.get_int(keys::Coins) < repairCarAmount) return alert_no_coins();
  // From here until release_lift a second press returns at the top, and the repair stays with this
  // car even if `repairAreaValue` changes.
  liftedCar = car;
  gm.lifter = true;
  gm.lifterCar = car;
  // Holds the car's index, which is what start needs to finish the job if the scene ends before
  // the mechanic does.
  store.set_int(kPendingRepair, car);
  money::add_coins(store, -repairCarAmount);
  gm.UpdateAmount(0);
  world().set_active(repairBigPanel, false);   // the player watches the lift
  start_lift(car);
}

void RepairShopFlow::start_lift(int car) {
  GameManager& gm = manager();
  World& w = world();
  if (Animator* lift = w.component<Animator>(lifterAnim)) {
    // release_lift switches the animator off after each job, and update lifts only while it is
    // enabled and in "lifter".
    lift->set_enabled(true);
    lift->play("lifter");
  }
  GameObject* mechanic = w.find(repairPeson);
  // His tag is withheld while he works; Work gives it back at the end.
  if (mechanic) mechanic->tag = "Untagged";
  w.set_active(gm.liftAnchor, true);
  w.set_active(carRePairSpec, false);
  w.set_active(repairAreaCamera, true);
  // Enabling him is what starts his Work sequence, so he has to be off between jobs.
  if (repairPerson* person = w.component<repairPerson>(repairPeson)) person->set_enabled(true);
  GameObject* body = w.find(gm.cars[static_cast<std::size_t>(car)]);
  GameObject* anchor = w.find(gm.liftAnchor);
  if (body && anchor) {
    // The car leaves its old parent and becomes a child of the anchor at local zero, so whatever
    // moves the anchor carries the car with it.
    body->set_parent({});
    body->set_position(anchor->position());
    body->set_parent(anchor->id(), false);
    body->set_local_position({});
  }
  if (body) w.log().info("CarName" + body->name);
  // update rests once the lift has reached its target; without this call the lift would stay where
  // it is.
  wake();
}

void RepairShopFlow::lower_lift() {
  // Leaving the "lifter" state is the whole signal: update then takes the rest height as its
  // target. The wake is needed because update went to rest at the top.
  if (Animator* lift = world().component<Animator>(lifterAnim)) lift->play("lifter 0");
  wake();
}

void RepairShopFlow::release_lift() {
  GameManager& gm = manager();
  World& w = world();
  if (Animator* lift = w.component<Animator>(lifterAnim)) lift->set_enabled(false);
  gm.lifter = false;
  if (liftedCar >= 0 && static_cast<std::size_t>(liftedCar) < gm.cars.size()) {
    if (GameObject* body = w.find(gm.cars[static_cast<std::size_t>(liftedCar)])) {
      // The car keeps its place on the floor plan and only its height is reset. It is detached
      // before the anchor is switched off below, as a child would be hidden along with it.
      const Vec3 at = body->position();
      body->set_parent({});
      body->set_position({at.x, liftRest_, at.z});
    }
  }
  w.set_active(gm.liftAnchor, false);
  if (GameObject* lift = w.find(lifterAnim)) {
    // Put at rest height directly, in case update has not yet brought it all the way down.
    Vec3 p = lift->position();
    p.y = liftRest_;
    lift->set_position(p);
  }
  // Ends the job: RePairCar accepts a payment again from here on.
  liftedCar = -1;
  gm.lifterCar = -1;
  w.set_active(carRePairSpec, true);
}

// The lift rises while its state is "lifter" and sinks back otherwise, then rests.
void RepairShopFlow::update() {
  GameObject* lift = world().find(lifterAnim);
  const Animator* anim = lift ? lift->get_component<Animator>() : nullptr;
  if (!lift) return rest();
  // A missing or disabled animator counts as down, so the lift sinks to rest and does not hang in
  // the air.
  const bool up = anim && anim->is_active_and_enabled() && anim->is_in("lifter");
  const float target = liftRest_ + (up ? liftRaise : 0.0f);
  Vec3 p = lift->position();
  const float step = liftSpeed * static_cast<float>(world().time().delta);
  // Each side is limited by the target, so the last step lands on it exactly and the equality test
  // below can end the movement. With the defaults, a raise of 1.6 m at 0.8 m/s takes 2 seconds.
  p.y = p.y < target ? std::min(target, p.y + step) : std::max(target, p.y - step);
  if (p.y != lift->position().y) lift->set_position(p);
  if (p.y == target) rest();
}

void RepairShopFlow::RepairAreaDemadge() {
  // The car captured at payment comes first; the bay's current car is used only when nothing is on
  // the lift.
  const int car = liftedCar >= 0 ? liftedCar : manager().repairAreaValue;
  if (!manager().carData.valid_index(car)) return;
  world().set_active(repairBigPanel, false);
  complete_repair(car);
  // Deleted only after complete_repair; a key left behind would make start repair the car again,
  // raising its value a second time.
  world().store().delete_key(kPendingRepair);
  world().store().flush();
}

// Every saved effect of a repair: the mark, the value won back, a clean record.
void RepairShopFlow::complete_repair(int car) {
  // The list of cars is indexed without a check, so each caller tests the index against the
  // catalogue beforehand.
  world().store().set_int(keys::repair(world().get(manager().cars[static_cast<std::size_t>(car)]).name), 1);
  // The class has to be read, and the value raised, before RepairCar clears the record at the end;
  // afterwards there would be no damage left to price.
  const DamageClass c = class_of(car);
  if (c != DamageClass::none) {
    raise_value(car, c);
    show_notice_face();
  }
  if (CompleteCarDamageSystem* d = damage_of(car)) d->RepairCar();
}

void RepairShopFlow::raise_value(int car, DamageClass c) {
  CarData& entry = manager().car(car);
  // Adds twice what the notice takes off. With a half-damage value of 500, a car worth 10000 falls
  // to 9500 at the notice and stands at 10500 after the repair.
  entry.markeatValue += 2.0f * class_value(car, c);
}

void RepairShopFlow::show_notice_face() {
  world().set_active(putAreademageThing, true);
  world().set_active(repairReademadgeThing, false);
}

// --- the damage notice ------------------------------------------------------------------

void RepairShopFlow::showFullrepairPanel() {
  GameManager& gm = manager();
  const int car = gm.carEnterId;
  world().set_active(repairBigPanel, true);
  CompleteCarDamageSystem* d = damage_of(car);
  if (d) d->LoadDamageState();
  const DamageClass c = class_of(car);
  if (c != DamageClass::none && d) {
    SaveStore& store = world().store();
    // The record's key lets the value drop once: the first notice sets it to 1, and later notices
    // for the same damage only show the text. A record with an empty key name never lowers the
    // value.
    if (!d->savevalue.empty() && store.get_int(d->savevalue) == 0) {
      store.set_int(d->savevalue, 1);
      CarData& entry = gm.car(car);
      // Stops at zero: a car worth 300 with a class value of 500 ends at 0, not at -200.
      entry.markeatValue = std::max(0.0f, entry.markeatValue - class_value(car, c));
    }
    // The offer writes its "already repaired" line into this same label, so the text is set afresh
    // for each notice.
    set_label(world(), repairAreademadgeText, kDamaged);
  }
  world().set_active(repairAreademadgeText, c != DamageClass::none);
  world().set_active(putAreademageThing, c != DamageClass::none);
  world().set_active(repairReademadgeThing, false);
}

// --- the quick repair -------------------------------------------------------------------

void RepairShopFlow::demadgeCheck() {
  GameManager& gm = manager();
  CompleteCarDamageSystem* d = damage_of(gm.carEnterId);
  // Exactly 12 percent, at the default setting, already brings up the quick repair.
  if (!d || d->damagePercent < quickRepairFrom) return;
  d->LoadDamageState();
  if (DrivingFlow* driving = gm.flow<DrivingFlow>()) world().set_active(driving->repairsmallPanel, true);
  world().set_active(gamePlayrepairBtn, true);
  // The panel is switched on at once, but its first child follows only after the delay.
  start_sequence(SmallRepairpanelon(), "SmallRepairpanelon");
}

Sequence RepairShopFlow::SmallRepairpanelon() {
  co_await wait_real_seconds(smallPanelDelay);
  DrivingFlow* driving = manager().flow<DrivingFlow>();
  // Looked up after the wait, since the panel may have gone in the meantime; a missing panel or
  // child just ends the sequence.
  GameObject* panel = driving ? world().find(driving->repairsmallPanel) : nullptr;
  if (GameObject* first = panel ? panel->child(0) : nullptr) first->set_active(true);
}

void RepairShopFlow::RepairDemadgeInGamePlay() {
  GameManager& gm = manager();
  const int car = gm.carEnterId;
  if (!gm.carData.valid_index(car)) return;
  SaveStore& store = world().store();
  // One flat price whatever the damage class, and it is tested before anything is hidden or
  // charged.
  if (store.get_int(keys::Coins) < quickRepairPrice) return alert_no_coins();
  world().set_active(gamePlayrepairBtn, false);
  money::add_coins(store, -quickRepairPrice);
  gm.UpdateAmount(0);
  if (DrivingFlow* driving = gm.flow<DrivingFlow>()) world().set_active(driving->repairsmallPanel, false);
  // Noted before the repair, because the class reads "none" once the record is clean.
  const bool damaged = class_of(car) != DamageClass::none;
  complete_repair(car);
  if (damaged) world().log().info("makeatnewvalue" + format_number(gm.car(car).markeatValue));
}

void RepairShopFlow::CloseRepairPanel() {
  GameManager& gm = manager();
  world().set_active(repairBigPanel, false);
  // Gives back the controls that fit what the player is doing now, undoing the hiding done when
  // the mechanic's talk began.
  show_mode(world(), gm.controls, gm.isDriving ? PlayMode::driving : PlayMode::walking, true);
  world().set_active(gm.miniMap, true);
}

void RepairShopFlow::describe(Describe<RepairShopFlow>& d) {
  d.part_of("GameManager")
      .ref(MEMBER(repairFillImage))
      .ref(MEMBER(gamePlayrepairBtn))
      .ref(MEMBER(repairBigPanel))
      .ref(MEMBER(putAreademageThing))
      .ref(MEMBER(repairReademadgeThing))
      .ref(MEMBER(repairAreademadgeText))
      .ref(MEMBER(repairamountText))
      .ref(MEMBER(lifterAnim))
      .ref(MEMBER(repairPeson))
      .ref(MEMBER(carRePairSpec))
      .ref(MEMBER(repairAreaCamera))
      .field(MEMBER(repairCarAmount))
      .field(MEMBER(liftedCar))
      .field(MEMBER(quickRepairPrice))
      .op(MEMBER(RepairPersonConversationStart))
      .op(MEMBER(RePairCar))
      .op(MEMBER(RepairAreaDemadge))
      .op(MEMBER(showFullrepairPanel))
      .op(MEMBER(demadgeCheck))
      .op(MEMBER(RepairDemadgeInGamePlay))
      .op(MEMBER(CloseRepairPanel));
}

}  // namespace dealership
