// CarPutSaleID: one garage slot of an office.
//
// Offers: the slot's open flag and its saved key (`saveSlot`, "Slot0".."Slot2" open at
// first run), the car it holds (`equippedCarID1`, saved under saveSlot +
// "_EquippedCarID"), claiming a car that drives in, releasing it by hand, and the
// marker colour. A car holds one slot at most: every claim releases the others.
// A stored car index outside the catalogue reads as an empty slot, with a warning.
#pragma once

#include <string>

#include "platform/scene/object.h"
#include "platform/ui/ui_event.h"

namespace dealership {

enum class OfficeName { office1 = 0, office2 = 1 };

class CarPutSaleID : public Component {
  DEALERSHIP_COMPONENT(CarPutSaleID)
 public:
  OfficeName officeName = OfficeName::office1;
  int equippedCarID1 = -1;        // catalogue index held, -1 empty
  std::string equippedCarKey1;
  ObjectId checkPoint;            // the floor marker (SlotMarker)
  int id = -1;                    // last car that claimed the slot, -1 after UnequipCar
  std::string saveSlot;
  bool unlockSlot = false;
  bool equipSlot = false;
  bool putSaleSlot = false;
  UiEvent<> onClick, exitClick;

  // Restores the held car from the occupancy key.
  void CheckSlotOccupation();
  // Claims the slot for the car at GameManager.carEnterId (releasing its other slots).
  void SlotSAssigN();
  // Claims the slot for car `carId` and turns the marker red (entering, towing).
  void claim_car(int carId);
  // Empties the slot by hand.
  void UnequipCar();
  void IntractionWithUser(int carId);
  // Opens the slot for good (the second office was bought).
  void Unlock();
  // Frees the slot: marker green, key deleted. `equippedCarID1` becomes -1.
  void Release();

  static void describe(Describe<CarPutSaleID>& d);

 protected:
  void on_enable() override;
  void on_trigger_enter(GameObject& other) override;
  void on_trigger_exit(GameObject& other) override;

 private:
  void claim(int carId);
  void release_other_slots(int carId);
  void record_parked(int carId);
  void marker(bool held);
};

}  // namespace dealership
