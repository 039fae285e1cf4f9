/*
 * Fires events as matching objects enter and leave a trigger, and parks the car first when the
 * trigger is the workshop's entrance. Parking freezes the car, fills the bay, writes the car's
 * keys, raises the fade and moves the car onto the entrance point. AfterFade then takes the player
 * out of the car, or places him on foot, and opens the workshop panel. The bay's own trigger
 * leaves the entrance alone, so the bay is filled here.
 */
#include "workshop/shop/trigger_colider.h"

#include "core/game_manager.h"
#include "core/play_modes.h"
#include "garage/car_buy_check.h"
#include "garage/driving_flow.h"
#include "garage/tow_flow.h"
#include "garage/two_car.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/world.h"
#include "platform/services/analytics.h"
#include "platform/store/save_store.h"
#include "progression/daily_task_report.h"
#include "workshop/garge_area.h"

namespace dealership {

void TriggerColider::on_trigger_enter(GameObject& other) {
  // Entering needs both the other object's tag and this object's name to match the fields; leaving
  // asks for the tag alone.
  if (other.tag != tag || object().name != name) return;
  CarBuyCheck* check = other.get_component<CarBuyCheck>();
  if (object().name == kWorkshop && check && GameManager::instance) park_in_workshop(other, *check);
  // Runs after the parking, so listeners find the bay and the manager already updated, though
  // AfterFade is still waiting.
  onClick.invoke(world());
}

void TriggerColider::on_trigger_exit(GameObject& other) {
  if (other.tag != tag) return;
  if (TwoCar::_instance) world().set_active(TwoCar::_instance->dummyCamera, false);
  exitClick.invoke(world());
}

void TriggerColider::park_in_workshop(GameObject& car, CarBuyCheck& check) {
  GameManager& gm = *GameManager::instance;
  World& w = world();
  SaveStore& store = w.store();
  // The key keeps the daily task from being reported again while it stays at 1.
  if (store.get_int(kEnterTaskKey) == 0) {
    complete_daily_task(w, kEnterTask);
    store.set_int(kEnterTaskKey, 1);
  }
  // The body is frozen and the pedals are zeroed, so input held at the moment of entry does not
  // drive the car on.
  if (RigidBody* rb = car.get_component<RigidBody>()) rb->constraints = RigidBody::kFreezeAll;
  if (CarController* controller = car.get_component<CarController>()) {
    controller->throttle_input = 0.0f;
    controller->brake_input = 0.0f;
  }
  w.set_active(gm.mapRoutes, false);
  if (GargeArea* bay = object().get_component<GargeArea>()) {
    if (!bay->garageSlotFill.empty()) store.set_int(bay->garageSlotFill, 1);
    bay->equipSlot = true;
    bay->car = car.id();
  }
  // Everything below needs the car's catalogue entry or its index; a car without one stays frozen
  // in the filled bay, and no fade or panel follows.
  if (!gm.carData.valid_index(check.id)) return;
  CarData& entry = gm.car(check.id);
  store.set_int(entry.garageSlot, 1);
  store.set_int(entry.garageSlotEntryCheck, 1);
  w.set_active(gm.garageExitPoint, true);
  gm.custoMizearea = true;
  // RepairShopFlow takes this index as its car for the damage notice and the quick repair.
  gm.carEnterId = check.id;
  // Off until the car leaves by the workshop's exit, so its parking is not taken twice.
  if (BoxCollider* box = object().get_component<BoxCollider>()) box->set_enabled(false);
  TowFlow* tow = gm.flow<TowFlow>();
  // Raised before the car is moved, so that the jump to the entrance point happens behind the
  // fade.
  if (tow) w.set_active(tow->fadeInImage, true);
  DrivingFlow* driving = gm.flow<DrivingFlow>();
  if (driving) driving->EnterInCarInGarage(check.id);
  start_sequence(AfterFade(), "AfterFade");
  if (!gm.controls.empty()) w.set_active(gm.controls[0], false);
  // The workshop point is the entrance itself, where the car is saved too.
  if (RigidBody* rb = car.get_component<RigidBody>()) {
    // Stopped first so that no speed from the drive is carried over to the new place. A car
    // without a body is moved through its object instead.
    rb->stop();
    rb->teleport(object().position(), object().rotation());
  } else {
    car.set_position(object().position());
    car.set_rotation(object().rotation());
  }
  check.SavePose(object().position(), object().euler_angles());
  w.analytics().LogEvent("customization_car_trigger");
}

Sequence TriggerColider::AfterFade() {
  co_await wait_real_seconds(kFadeWait);
  // Fetched again after the wait, because the manager may have gone with its scene by then.
  GameManager* gm = GameManager::instance;
  if (!gm) co_return;
  World& w = world();
  DrivingFlow* driving = gm->flow<DrivingFlow>();
  // A driver is let out by the driving flow; anyone else, as after a tow, is set down at
  // `playerPoint` and given the walking controls.
  if (gm->isDriving && driving) {
    driving->ExitCar();
  } else if (GameObject* point = w.find(playerPoint)) {
    if (GameObject* character = w.find_with_tag("Character")) {
      character->set_position(point->position());
      character->set_rotation(point->rotation());
    }
    show_mode(w, gm->controls, PlayMode::walking, true);
  }
  // Lifted only now, with the player already in place, and the workshop panel opens straight
  // after.
  if (TowFlow* tow = gm->flow<TowFlow>()) w.set_active(tow->fadeInImage, false);
  w.set_active(customizeDealerPanel, true);
}

void TriggerColider::describe(Describe<TriggerColider>& d) {
  d.ref(MEMBER(playerPoint)).ref(MEMBER(customizeDealerPanel)).field(MEMBER(tag)).field(MEMBER(name));
}

}  // namespace dealership
