// MarketValueMirrors: the cars' market-value mirror, for every active car in one walk
// after the late updates, so a parked car's own component can rest while it stands.
//
// Offers: the cars enabled now (CarBuyCheck adds itself when enabled and leaves when
// disabled); each frame every one's market value is saved under its key when it moved
// or the store deleted a key (car_records::mirror_market_value). The walk reads only
// each car's catalogue index and value, so a town of parked cars costs a few
// nanoseconds a car.
// Does not offer: the distance feed (CarBuyCheck, driven by the car's motion).
#pragma once

#include <vector>

#include "garage/car_records.h"
#include "platform/scene/world.h"

namespace dealership {

class CarBuyCheck;

class MarketValueMirrors final : public Subsystem {
 public:
  explicit MarketValueMirrors(World& world) : world_(world) {}
  // Adds the car with a fresh mirror (it writes at the next walk).
  void add(CarBuyCheck& car);
  void remove(CarBuyCheck& car);
  void after_late_update() override;

 private:
  struct Car {
    CarBuyCheck* check;
    car_records::MarketValueMirror mirror;
  };
  World& world_;
  std::vector<Car> cars_;   // in the order they were enabled
};

}  // namespace dealership
