#include "garage/car_records.h"

#include "core/car_keys.h"
#include "core/game_manager.h"
#include "garage/slots.h"
#include "platform/scene/world.h"
#include "platform/store/save_store.h"

namespace dealership::car_records {
namespace {

const CarData* entry(const GameManager& gm, int car) {
  return gm.carData.valid_index(car) ? &gm.carData.totallCarList[static_cast<std::size_t>(car)] : nullptr;
}

}  // namespace

bool owned(const GameManager& gm, int car) {
  const CarData* c = entry(gm, car);
  return c && gm.world().store().get_string(c->saveCarBuy) == keys::kOwned;
}

bool on_sale(const GameManager& gm, int car) {
  const CarData* c = entry(gm, car);
  return c && gm.world().store().get_int(c->finalPutOnSale) == 1;
}

int bought_price(const GameManager& gm, int car) {
  const CarData* c = entry(gm, car);
  return c ? gm.world().store().get_int(c->carBuyPrise) : 0;
}

float market_value(const GameManager& gm, int car) {
  const CarData* c = entry(gm, car);
  return c ? c->markeatValue : 0.0f;
}

int slot(const GameManager& gm, int car) { return entry(gm, car) ? slots::holding(gm, car) : -1; }

}  // namespace dealership::car_records
