/*
 * Searches GameManager.towPoints from index 0 upward, so the lowest matching position wins, and
 * reads the slot components afresh on each call. The claim rule is built on the same searches.
 */
#include "garage/slots.h"

#include "core/game_manager.h"
#include "garage/car_put_sale_id.h"
#include "platform/scene/world.h"

namespace dealership::slots {
namespace {

template <class Match>
int first_open(const GameManager& gm, Match match) {
  for (std::size_t i = 0; i < gm.towPoints.size(); ++i) {
    // A tow point without a slot component is skipped, and the later positions keep their indexes.
    const CarPutSaleID* slot = at(gm, i);
    if (slot && slot->unlockSlot && match(*slot)) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

CarPutSaleID* at(const GameManager& gm, std::size_t i) {
  return i < gm.towPoints.size() ? gm.world().component<CarPutSaleID>(gm.towPoints[i]) : nullptr;
}

int first_free(const GameManager& gm) {
  return first_open(gm, [](const CarPutSaleID& slot) { return !slot.equipSlot; });
}

int holding(const GameManager& gm, int car) {
  return first_open(gm, [car](const CarPutSaleID& slot) { return slot.equipSlot && slot.equippedCarID1 == car; });
}

int for_car(const GameManager& gm, int car) {
  const int free = first_free(gm);
  // With car 5 in slot 0 and slot 1 free, this gives 1, while claim_unless_held(5) leaves the car
  // in 0.
  return free >= 0 ? free : holding(gm, car);
}

CarPutSaleID* claim_unless_held(const GameManager& gm, int car) {
  if (holding(gm, car) >= 0) return nullptr;
  const int free = first_free(gm);
  CarPutSaleID* slot = free >= 0 ? at(gm, static_cast<std::size_t>(free)) : nullptr;
  if (slot) slot->claim_car(car);
  return slot;
}

}  // namespace dealership::slots
