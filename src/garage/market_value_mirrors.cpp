#include "garage/market_value_mirrors.h"

#include <algorithm>

#include "garage/car_buy_check.h"

namespace dealership {

void MarketValueMirrors::add(CarBuyCheck& car) {
  if (std::find(cars_.begin(), cars_.end(), &car) == cars_.end()) cars_.push_back(&car);
}

void MarketValueMirrors::remove(CarBuyCheck& car) { std::erase(cars_, &car); }

void MarketValueMirrors::after_late_update() {
  for (CarBuyCheck* car : cars_) car->mirror_market_value();
}

}  // namespace dealership
