/*
 * Answers questions about a car by combining its catalogue entry with what the save holds, and
 * keeps no state of its own. The local entry lookup guards each question by car index: an index
 * outside the catalogue gives nullptr, which becomes false, 0 or -1. Stored amounts are checked
 * for type and range before use, with the catalogue price or the first market value as fallback.
 */
#include "garage/car_records.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "core/car_keys.h"
#include "core/car_lists.h"
#include "core/game_manager.h"
#include "core/money.h"
#include "garage/car_buy_check.h"
#include "garage/slots.h"
#include "platform/scene/world.h"
#include "platform/services/log.h"
#include "platform/text_format.h"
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

bool won_at_auction(const GameManager& gm, int car) {
  // The win is saved under the scene object's name, so a car whose object is not found reads as
  // not won.
  const GameObject* object = entry(gm, car) ? gm.world().find(car_entry(gm.cars, car)) : nullptr;
  return object && gm.world().store().get_int(keys::auction_won(object->name)) == 1;
}

bool gone_for_good(const GameManager& gm, int car) {
  const CarData* c = entry(gm, car);
  // Ownership is tested first because a won car keeps its auction key while the dealer owns it and
  // would otherwise count as gone.
  if (!c || owned(gm, car)) return false;
  const SaveStore& store = gm.world().store();
  const CarBuyCheck* check = gm.world().component<CarBuyCheck>(car_entry(gm.cars, car));
  return store.get_string(c->AuctionAiCarBuy) == keys::kOwned || (check && store.get_int(check->saleOutSave) == 1) ||
         won_at_auction(gm, car);
}

bool on_sale(const GameManager& gm, int car) {
  const CarData* c = entry(gm, car);
  return c && gm.world().store().get_int(c->finalPutOnSale) == 1;
}

int price(const GameManager& gm, int car) {
  const CarData* c = entry(gm, car);
  if (!c) return 0;
  World& w = gm.world();
  const SaveStore& store = w.store();
  // A missing key is the normal state before a price is stored, so it returns without a warning.
  if (!store.has_key(c->carBuyPrise)) return c->prise;
  const std::int64_t stored = store.get_int(c->carBuyPrise);
  // The limit is multiplied in 64 bits, so a high catalogue price cannot overflow int.
  const bool is_price = store.type_of(c->carBuyPrise) == StoreType::Int && stored > 0 &&
                        stored <= std::int64_t{money::kMaxStoredPriceFactor} * c->prise;
  if (is_price) return static_cast<int>(stored);
  // A price the game never writes: trusted, it could make the car free or wrap the coins.
  w.log().warning(c->carBuyPrise + " holds no price for " + c->carName + "; the catalogue's " +
                  format_number(c->prise) + " stands");
  return c->prise;
}

float market_value(const GameManager& gm, int car) {
  const CarData* c = entry(gm, car);
  return c ? c->markeatValue : 0.0f;
}

float saved_market_value(const GameManager& gm, const std::string& key, float first) {
  World& w = gm.world();
  const SaveStore& store = w.store();
  const float saved = store.get_float(key);
  // The upper limit scales with `first`: when that is 0, only a saved 0 passes.
  const bool is_value = store.type_of(key) == StoreType::Float && std::isfinite(saved) && saved >= 0.0f &&
                        saved <= static_cast<float>(money::kMaxStoredPriceFactor) * first;
  if (is_value) return saved;
  // Offers are drawn around it: NaN or a huge value would sell the car for nothing.
  w.log().warning(key + " holds no market value; the first " + format_number(first) + " stands");
  return first;
}

int slot(const GameManager& gm, int car) { return entry(gm, car) ? slots::holding(gm, car) : -1; }

void mirror_market_value(SaveStore& store, float value, const std::string& key, MarketValueMirror& mirror) {
  if (mirror.holds(value, store.deletions())) return;
  store.set_float(key, value);
  // The value is kept as bits because NaN never equals itself and would be written again at each
  // call.
  mirror = {true, std::bit_cast<std::uint32_t>(value), store.deletions()};
}

}  // namespace dealership::car_records
