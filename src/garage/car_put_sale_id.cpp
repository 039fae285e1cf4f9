/*
 * Keeps one slot's state in step across its members, its saved keys and its floor marker. Enabling
 * reads the open flag and then the held car. Claims from the trigger, a tow or the entered car all
 * pass through claim, which first clears the car out of the other slots. The trigger also records
 * the parked car in GameManager and saves its place.
 */
#include "garage/car_put_sale_id.h"

#include <array>

#include "core/car_keys.h"
#include "core/game_manager.h"
#include "garage/car_buy_check.h"
#include "garage/slot_marker.h"
#include "garage/slots.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/world.h"
#include "platform/services/log.h"
#include "platform/store/save_store.h"

namespace dealership {
namespace {

constexpr std::array<std::string_view, 3> kFirstOfficeSlots = {"Slot0", "Slot1", "Slot2"};

bool opens_at_first_run(std::string_view save_slot) {
  for (std::string_view s : kFirstOfficeSlots) {
    if (s == save_slot) return true;
  }
  return false;
}

}  // namespace

void CarPutSaleID::marker(bool held) { set_marker(world().find(checkPoint), held ? kMarkerRed : kMarkerGreen); }

void CarPutSaleID::on_enable() {
  SaveStore& store = world().store();
  if (!store.has_key(saveSlot)) {
    store.set_int(saveSlot, opens_at_first_run(saveSlot) ? 1 : 0);
    store.flush();
  }
  unlockSlot = store.get_int(saveSlot) == 1;
  CheckSlotOccupation();
}

// Must run before a claim or release: it builds the key they write and delete, even when nothing
// is stored yet.
void CarPutSaleID::CheckSlotOccupation() {
  equippedCarKey1 = keys::equipped_car(saveSlot);
  SaveStore& store = world().store();
  if (!store.has_key(equippedCarKey1)) return;
  const int stored = store.get_int(equippedCarKey1);
  // A negative index means no car, so it is taken over without the warning, and neither equipSlot
  // nor the marker is touched.
  if (stored < 0) {
    equippedCarID1 = stored;
    return;
  }
  const GameManager* gm = GameManager::instance;
  if (!gm || !gm->carData.valid_index(stored)) {
    // A damaged or outdated save must not index past the catalogue.
    world().log().warning(equippedCarKey1 + " holds " + format_number(stored) +
                          ", which is no car: the slot reads as empty");
    equippedCarID1 = -1;
    return;
  }
  equippedCarID1 = stored;
  equipSlot = true;
  marker(true);
}

void CarPutSaleID::Unlock() {
  unlockSlot = true;
  world().store().set_int(saveSlot, 1);
}

// Flushes at once, so a reload does not bring the hold back.
void CarPutSaleID::Release() {
  equipSlot = false;
  putSaleSlot = false;
  equippedCarID1 = -1;
  marker(false);
  world().store().delete_key(equippedCarKey1);
  world().store().flush();
}

void CarPutSaleID::release_other_slots(int carId) {
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  for (std::size_t i = 0; i < gm->towPoints.size(); ++i) {
    CarPutSaleID* other = slots::at(*gm, i);
    // The match is on equippedCarID1, whatever equipSlot says. This slot is skipped because a held
    // car driving in again would otherwise delete its own key and turn the marker green.
    if (other && other != this && other->equippedCarID1 == carId) other->Release();
  }
}

void CarPutSaleID::claim(int carId) {
  // A car holds one slot: the workshop move used to leave it in two.
  release_other_slots(carId);
  equipSlot = true;
  equippedCarID1 = carId;
  world().store().set_int(equippedCarKey1, carId);
}

void CarPutSaleID::SlotSAssigN() {
  GameManager* gm = GameManager::instance;
  // carEnterId is a position in `cars`, whereas the slot stores the catalogue `id` of the car
  // found there. The sign is tested before the cast because -1 would turn into a huge unsigned
  // number.
  if (!gm || gm->carEnterId < 0 || static_cast<std::size_t>(gm->carEnterId) >= gm->cars.size()) return;
  const CarBuyCheck* car = world().component<CarBuyCheck>(gm->cars[static_cast<std::size_t>(gm->carEnterId)]);
  if (car) claim(car->id);
}

void CarPutSaleID::claim_car(int carId) {
  claim(carId);
  marker(true);
}

void CarPutSaleID::UnequipCar() {
  equipSlot = false;
  putSaleSlot = false;
  marker(false);
  world().store().delete_key(equippedCarKey1);
  world().store().flush();
  id = -1;
}

void CarPutSaleID::IntractionWithUser(int carId) {
  if (GameManager::instance) GameManager::instance->_putSaleIndex = carId;
}

void CarPutSaleID::on_trigger_enter(GameObject& other) {
  if (other.tag != "Cars" || !unlockSlot) return;
  CarBuyCheck* car = other.get_component<CarBuyCheck>();
  if (!car) return;
  // The holder itself passes, so driving back in refreshes its saved place and the records below.
  if (equipSlot && equippedCarID1 != car->id) return;   // another car's slot
  if (!equipSlot) {
    // A car arriving from elsewhere (a tow drops it kinematic) stands on its own wheels again.
    if (RigidBody* body = car->rig()) body->is_kinematic = false;
  }
  // equipSlot turns true here, so the wheel test above has to come first. record_parked then sets
  // `id`, which _putSaleIndex takes further down.
  claim(car->id);
  putSaleSlot = true;
  marker(true);
  record_parked(car->id);
  car->exitSaleArea = false;
  GameObject& self = object();
  car->SavePose(self.position(), self.euler_angles());
  if (GameManager::instance) GameManager::instance->_putSaleIndex = id;
  onClick.invoke(world());
}

// `id` is set even when the catalogue check then fails; the records after it are changed only for
// a valid car.
void CarPutSaleID::record_parked(int carId) {
  id = carId;
  GameManager* gm = GameManager::instance;
  if (!gm || !gm->carData.valid_index(carId)) return;
  CarData& entry = gm->car(carId);
  entry.repairArea = false;
  gm->custoMizearea = false;
  if (GameObject* button = world().find(gm->customizatioNBtn)) button->set_active(true);
  world().store().set_int(entry.garageSlotEntryCheck, 0);
  world().store().set_int(entry.garageSlot, 0);
  // Grows the list just far enough to index by car: with 3 entries and car 5 it becomes 6 long.
  // The slot's first child is then stored as that car's customer target.
  if (gm->customerMovePoint.size() <= static_cast<std::size_t>(id)) gm->customerMovePoint.resize(id + 1);
  if (GameObject* target = object().child(0)) gm->customerMovePoint[static_cast<std::size_t>(id)] = target->id();
}

// Leaving does not free the slot: equipSlot, equippedCarID1 and the saved key stay, so another car
// driving in is still turned away.
void CarPutSaleID::on_trigger_exit(GameObject& other) {
  if (other.tag != "Cars") return;
  if (CarBuyCheck* car = other.get_component<CarBuyCheck>()) car->exitSaleArea = true;
  putSaleSlot = false;
  exitClick.invoke(world());
}

void CarPutSaleID::describe(Describe<CarPutSaleID>& d) {
  d.op(MEMBER(CheckSlotOccupation))
      .op(MEMBER(SlotSAssigN))
      .op(MEMBER(UnequipCar))
      .op(MEMBER(IntractionWithUser))
      .field(MEMBER(equippedCarID1))
      .field(MEMBER(equippedCarKey1))
      .field(MEMBER(id))
      .field(MEMBER(saveSlot))
      .field(MEMBER(unlockSlot))
      .field(MEMBER(equipSlot))
      .field(MEMBER(putSaleSlot))
      .computed("officeName", [](const CarPutSaleID& s) { return static_cast<int>(s.officeName); })
      .ref(MEMBER(checkPoint));
}

}  // namespace dealership
