/*
 * Keeps a workshop bay's occupancy in step with the cars that cross its trigger. Entering parks a
 * car only while the bay is free, and leaving frees it only for the car recorded at parking. The
 * state lives on the GargeArea, where the workshop's entrance writes the same fields.
 */
#include "workshop/shop/garge_area_trigger.h"

#include "core/game_manager.h"
#include "garage/car_buy_check.h"
#include "garage/slot_marker.h"
#include "garage/tow_flow.h"
#include "platform/scene/world.h"
#include "platform/store/save_store.h"
#include "workshop/garge_area.h"
#include "workshop/shop/trigger_colider.h"

namespace dealership {

GargeArea* GargeAreaTrigger::own_bay() const {
  if (object().name == TriggerColider::kWorkshop) return nullptr;
  return object().get_component<GargeArea>();
}

void GargeAreaTrigger::on_trigger_enter(GameObject& other) {
  GargeArea* bay = own_bay();
  if (other.tag != kCarTag || !bay || bay->equipSlot) return;
  park(*bay, other);
}

void GargeAreaTrigger::on_trigger_exit(GameObject& other) {
  GargeArea* bay = own_bay();
  // Only the parked car frees the bay: another one driving through leaves it taken.
  if (other.tag != kCarTag || !bay || !bay->equipSlot || bay->car != other.id()) return;
  World& w = world();
  set_marker(w.find(bay->checkpoint), kMarkerGreen);
  bay->equipSlot = false;
  bay->exitClick.invoke(w);
}

void GargeAreaTrigger::park(GargeArea& bay, GameObject& car) {
  World& w = world();
  SaveStore& store = w.store();
  GameManager* gm = GameManager::instance;
  if (gm) w.set_active(gm->mapRoutes, false);
  set_marker(w.find(bay.checkpoint), kMarkerRed);
  if (!bay.garageSlotFill.empty()) store.set_int(bay.garageSlotFill, 1);
  bay.car = car.id();
  const CarBuyCheck* check = car.get_component<CarBuyCheck>();
  // A car without a CarBuyCheck, or with an id outside the catalogue, still takes the bay but has
  // no car keys to write.
  if (gm && check && gm->carData.valid_index(check->id)) {
    const CarData& entry = gm->car(check->id);
    store.set_int(entry.garageSlot, 1);
    store.set_int(entry.garageSlotEntryCheck, 1);
  }
  if (TowFlow* tow = gm ? gm->flow<TowFlow>() : nullptr) w.set_active(tow->fadeInImage, false);
  // Taken before `onClick` runs, so its listeners already find the bay full and the car recorded.
  bay.equipSlot = true;
  bay.onClick.invoke(w);
}

}  // namespace dealership
