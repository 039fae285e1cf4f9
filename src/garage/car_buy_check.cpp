/*
 * Carries one catalogue car through the scene: where it stands when enabled, what it adds to the
 * driven distance, and what happens when it meets tagged triggers. Enabling restores the market
 * value, then either puts the car at its spawn point or schedules a move to the saved pose. Each
 * update compares the position with lastPosition, which start() sets first, and lets a still car
 * rest. The repair triggers record the visit in GameManager's shared state, and leaving the garage
 * writes the slot's pose that a later enable reads back.
 */
#include "garage/car_buy_check.h"

#include "core/car_keys.h"
#include "core/game_manager.h"
#include "garage/car_put_sale_id.h"
#include "garage/car_records.h"
#include "garage/driving_flow.h"
#include "garage/market_value_mirrors.h"
#include "garage/seller_talk.h"
#include "garage/slot_marker.h"
#include "garage/slots.h"
#include "garage/two_car.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/world.h"
#include "platform/services/analytics.h"
#include "platform/services/log.h"
#include "platform/store/save_store.h"
#include "progression/achievement_manager.h"
#include "progression/daily_task_report.h"
#include "workshop/garge_area.h"

namespace dealership {

// Null when there is no GameManager or `id` is outside the catalogue; a non-null result therefore
// also proves that the GameManager exists.
CarData* CarBuyCheck::entry() const {
  GameManager* gm = GameManager::instance;
  return gm && gm->carData.valid_index(id) ? &gm->car(id) : nullptr;
}

// rig_ is filled in start(), so a call before that falls back to looking the body up on the
// object.
RigidBody* CarBuyCheck::rig() const { return rig_ ? rig_ : object().get_component<RigidBody>(); }

void CarBuyCheck::set_wheels(bool on) {
  if (CarController* controller = object().get_component<CarController>()) controller->set_wheels_enabled(on);
}

void CarBuyCheck::stop_moving() {
  if (RigidBody* body = rig()) body->set_velocity({});
}

// Saves the pose of the slot that holds this car, not the car's own, so the car returns squarely
// to its place however it was driven out. Locked or absent slots are passed over, and without a
// matching slot the earlier pose stays. Should two slots name this car, the later one wins.
void CarBuyCheck::save_slot_pose() {
  const GameManager* gm = GameManager::instance;
  if (!gm) return;
  for (std::size_t i = 0; i < gm->towPoints.size(); ++i) {
    const CarPutSaleID* slot = slots::at(*gm, i);
    if (slot && slot->unlockSlot && slot->equippedCarID1 == id) {
      SavePose(slot->object().position(), slot->object().euler_angles());
    }
  }
}

// Writes all six values together: on_enable takes the presence of `positionx` alone as the sign
// that a whole pose was saved. Nothing is flushed here.
void CarBuyCheck::SavePose(Vec3 p, Vec3 euler) {
  SaveStore& store = world().store();
  store.set_float(positionx, p.x);
  store.set_float(postiony, p.y);
  store.set_float(poistionz, p.z);
  store.set_float(rotationx, wrap_degrees(euler.x));
  store.set_float(rotationy, wrap_degrees(euler.y));
  store.set_float(rotationz, wrap_degrees(euler.z));
}

void CarBuyCheck::on_enable() {
  // Registered before the catalogue check below can return, so the removal in on_disable pairs
  // with it for a car with a bad index too.
  world().system<MarketValueMirrors>().add(*this);
  SaveStore& store = world().store();
  GameManager* gm = GameManager::instance;
  CarData* car = entry();
  if (!car) {
    world().log().error(object().name + ": car index " + format_number(id) + " is not in the catalogue");
    return;
  }
  world().set_active(forSaleSign, store.get_int(car->finalPutOnSale) == 1);
  const std::string first_check = keys::firstcheckid(object().name);
  // On the first enable under this object name, the configured market value is seeded into the
  // save; from then on the stored value is the one read below.
  if (store.get_int(first_check) == 0) {
    store.set_int(first_check, 1);
    store.set_float(markeatvleustring, markeatvalue);
  }
  car->markeatValue = car_records::saved_market_value(*gm, markeatvleustring, markeatvalue);
  // An auction car once sold, or one a computer bidder took, stays gone.
  const bool sold_for_good = store.get_int(saleOutSave) == 1 || car_records::gone_for_good(*gm, id);
  // Does not end the method: a car that is gone is still placed by the code below.
  if (sold_for_good) object().set_active(false);
  // A car without a saved pose, or one marked as sold, goes to its first spawn point; an old saved
  // pose is ignored for a sold car.
  if (!store.has_key(positionx) || store.get_int(saleOutSave) != 0) {
    // The cast cannot wrap, since entry() has already accepted `id` as a valid index.
    const std::size_t i = static_cast<std::size_t>(id);
    if (GameObject* spawn = i < gm->carFirstSpawnPoint.size() ? world().find(gm->carFirstSpawnPoint[i]) : nullptr) {
      object().set_position(spawn->position());
      object().set_rotation(spawn->rotation());
    }
    // A car at its spawn point stands with its wheels off, and the return keeps the teleport below
    // from moving it.
    set_wheels(false);
    return;
  }
  // The position is kept in the members for TelePortCar, which applies it after its delay; the
  // rotation is read from the save only then.
  x = store.get_float(positionx);
  y = store.get_float(postiony);
  z = store.get_float(poistionz);
  start_sequence(TelePortCar(), "TelePortCar");
}

Sequence CarBuyCheck::TelePortCar() {
  co_await wait_real_seconds(kTeleportDelay);
  SaveStore& store = world().store();
  // Detached before the pose is applied, so a former parent that moves later does not carry the
  // car along.
  object().set_parent({});
  object().set_position({x, y, z});
  object().set_euler_angles({store.get_float(rotationx), store.get_float(rotationy), store.get_float(rotationz)});
}

void CarBuyCheck::on_disable() { world().system<MarketValueMirrors>().remove(*this); }

void CarBuyCheck::start() {
  // Without this the first update would measure the distance from the default position instead of
  // from where the car stands.
  lastPosition = object().position();
  rig_ = object().get_component<RigidBody>();
}

void CarBuyCheck::update() {
  AchievementManager* achievements = AchievementManager::Instance;
  // Once the cap is reached the distance is no longer followed at all, so lastPosition goes stale
  // as well.
  if (!achievements || achievements->distanceDriven >= kDistanceCap) return;
  bool moving = false;
  if (const RigidBody* body = world().component<RigidBody>(rb)) {
    // With a body, speed decides whether this frame's path counts, so slow drifting below
    // kMovingSpeed adds nothing.
    moving = glm::length(body->velocity()) > kMovingSpeed;
    if (moving) AddDistance();
  } else {
    // Without a physics body the car counts as moving when it was displaced.
    const float d = glm::distance(lastPosition, object().position());
    // Both bounds matter: smaller shifts are treated as jitter, and larger ones as a teleport
    // rather than driving.
    if (d <= kTeleportDistance && d > movementThreshold) AddDistance();
  }
  const Vec3 now = object().position();
  // Exact equality is intended: any displacement, however small, keeps the car updating.
  const bool still = !moving && now == lastPosition;
  // Must come after AddDistance, which measures from the old lastPosition; moved earlier, every
  // step would be 0.
  lastPosition = now;
  // A parked car feeds nothing until it moves: driven, towed, placed or pushed.
  if (still) rest_until_moved();
}

// Adds the step since lastPosition but does not advance it for an ordinary step; update() does
// that afterwards. A call from elsewhere between two updates would count the same stretch again.
void CarBuyCheck::AddDistance() {
  const Vec3 now = object().position();
  const float d = glm::distance(lastPosition, now);
  AchievementManager* achievements = AchievementManager::Instance;
  if (d <= kTeleportDistance && achievements) {
    // Divided first, then doubled, as the achievements expect: 10 m count 0.02 exactly.
    achievements->distanceDriven += d / kMetresPerKilometre * kDistanceFactor;
    // Checked at each counted step, so a distance goal is noticed in the frame that reaches it.
    achievements->CheckAchievements();
  } else if (d > kTeleportDistance) {
    // A jump adds nothing and becomes the new starting point, so the next step is measured from
    // the landing place.
    lastPosition = now;
  }
}

void CarBuyCheck::IntractionWithUser() {
  if (GameManager* gm = GameManager::instance) {
    if (SellerTalk* talk = SellerTalk::beside(*gm)) talk->StartCommunication(id);
  }
}

// Dispatches on the other object's tag; an unknown tag does nothing. The flags set here for
// AuctionStart and StartPoint are cleared by on_trigger_exit, so they tell whether the car is
// inside now.
void CarBuyCheck::on_trigger_enter(GameObject& other) {
  GameManager* gm = GameManager::instance;
  const std::string& tag = other.tag;
  if (tag == "Character") {
    onClick.invoke(world());
  } else if (tag == "Ground") {
    // Only the car at the wheel ends the drive; parked cars touching ground do not.
    if (gm && gm->isDriving && gm->carEnterId == id) world().set_active(gm->gameOver, true);
  } else if (tag == "AuctionStart") {
    isInAuction = true;
  } else if (tag == "StartPoint") {
    startPoint = true;
  } else if (tag == "RepairShop") {
    // The trigger itself is passed on because the shop's marker is found through its parent.
    repair_shop_arrival(other);
  } else if (tag == "Outrepairarea") {
    // Only the area's box goes off; the area object stays.
    if (BoxCollider* box = other.get_component<BoxCollider>()) box->set_enabled(false);
    if (gm) {
      gm->repairareaCheck = false;
      world().set_active(gm->repairCollider, true);
    }
    object().set_parent({});
  }
}

void CarBuyCheck::on_trigger_exit(GameObject& other) {
  const std::string& tag = other.tag;
  if (tag == "Character") {
    exitClick.invoke(world());
  } else if (tag == "AuctionStart") {
    isInAuction = false;
  } else if (tag == "StartPoint") {
    startPoint = false;
  } else if (tag == "RepairShop") {
    // The first child of the trigger's parent is the marker: green once the car has left, red
    // while one is in the shop.
    if (GameObject* area = other.parent_object()) set_marker(area->child(0), kMarkerGreen);
    stop_moving();
  } else if (tag == "GarageExitPoint") {
    workshop_exit();
  }
}

void CarBuyCheck::repair_shop_arrival(GameObject& area) {
  set_wheels(false);
  SaveStore& store = world().store();
  const int entries = store.get_int(keys::ReapirShopdailytaskforset) + 1;
  // The count goes up with every entry, and the equality test below reports the task only on the
  // entry that reaches the target, not on later ones.
  store.set_int(keys::ReapirShopdailytaskforset, entries);
  if (entries == kRepairShopTaskEntries) complete_daily_task(world(), kRepairShopTask);
  if (CarController* controller = object().get_component<CarController>()) {
    // Pedal input left from driving would otherwise stay set in the controller after the player
    // gets out.
    controller->throttle_input = 0.0f;
    controller->brake_input = 0.0f;
  }
  // The velocity is cleared before the body turns kinematic, so the car stops here and physics
  // forces no longer push it.
  stop_moving();
  if (RigidBody* body = rig()) body->is_kinematic = true;
  GameManager* gm = GameManager::instance;
  if (gm) {
    gm->repairareaCheck = true;
    // Tells the repair steps which car is in the shop; it is recorded before the player is put out
    // of the car and the repair panel opens.
    gm->repairAreaValue = id;
    world().set_active(gm->repairAreaouterCollider, true);
    // Its box went off when the last car drove out through it.
    if (BoxCollider* box = world().component<BoxCollider>(gm->repairAreaouterCollider)) box->set_enabled(true);
    if (CarData* car = entry()) car->repairArea = true;
    world().set_active(gm->repairCollider, false);
    if (DrivingFlow* driving = gm->flow<DrivingFlow>()) driving->ExitCar();
    world().set_active(gm->repairPersonPanel, true);
  }
  if (GameObject* parent = area.parent_object()) set_marker(parent->child(0), kMarkerRed);
  world().analytics().LogEvent("repair_car_trigger");
}

// Frees the bay and resets the car's garage slot in the save, then stores the pose of the sale
// slot holding the car, if there is one. Without a GameManager nothing changes.
void CarBuyCheck::workshop_exit() {
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  if (GargeArea* bay = world().component<GargeArea>(gm->garageMaincollider)) bay->equipSlot = false;
  if (CarData* car = entry()) {
    world().store().set_int(car->garageSlot, 0);
    world().store().set_int(car->garageSlotEntryCheck, 1);
  }
  save_slot_pose();
  // The workshop's entrance takes a car again.
  if (TwoCar::_instance) {
    if (BoxCollider* entry = world().component<BoxCollider>(TwoCar::_instance->customizationBoxCollider)) {
      entry->set_enabled(true);
    }
  }
  world().set_active(gm->garageExitPoint, false);
}

// auctionCar and carmodel are published as integers through getters, unlike the plain fields
// beside them.
void CarBuyCheck::describe(Describe<CarBuyCheck>& d) {
  d.op(MEMBER(AddDistance))
      .op(MEMBER(IntractionWithUser))
      .field(MEMBER(id))
      .field(MEMBER(exitSaleArea))
      .field(MEMBER(startPoint))
      .field(MEMBER(isInAuction))
      .field(MEMBER(markeatvalue))
      .field(MEMBER(markeatvleustring))
      .field(MEMBER(saleOutSave))
      .computed("auctionCar", [](const CarBuyCheck& c) { return static_cast<int>(c.auctionCar); })
      .computed("carmodel", [](const CarBuyCheck& c) { return static_cast<int>(c.carmodel); })
      .ref(MEMBER(forSaleSign))
      .ref(MEMBER(rb))
      .ref(MEMBER(engineSound));
}

}  // namespace dealership
