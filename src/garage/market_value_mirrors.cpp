/*
 * Keeps a list of cars and, after the late updates, passes on for saving each market value that
 * its mirror no longer holds.
 */
#include "garage/market_value_mirrors.h"

#include <algorithm>

#include "core/game_manager.h"
#include "garage/car_buy_check.h"
#include "platform/store/save_store.h"

namespace dealership {

void MarketValueMirrors::add(CarBuyCheck& car) {
  auto it = std::find_if(cars_.begin(), cars_.end(), [&](const Car& c) { return c.check == &car; });
  if (it == cars_.end()) cars_.push_back(Car{&car, {}});
  else it->mirror = {};
}

// The list holds bare pointers, so a car must leave it before it is destroyed; removing an
// unlisted car does nothing.
void MarketValueMirrors::remove(CarBuyCheck& car) {
  std::erase_if(cars_, [&](const Car& c) { return c.check == &car; });
}

void MarketValueMirrors::after_late_update() {
  const GameManager* gm = GameManager::instance;
  if (!gm) return;
  const GameConstaints& catalogue = gm->carData;
  SaveStore& store = world_.store();
  for (Car& car : cars_) {
    const int id = car.check->id;
    // A car without a catalogue entry has no value to save.
    if (!catalogue.valid_index(id)) continue;
    const float value = catalogue.totallCarList[static_cast<std::size_t>(id)].markeatValue;
    if (car.mirror.holds(value, store.deletions())) continue;
    car_records::mirror_market_value(store, value, car.check->markeatvleustring, car.mirror);
  }
}

}  // namespace dealership
