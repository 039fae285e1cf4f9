// The price panel: pricing a parked car and listing or withdrawing it.
#include <cmath>

#include "core/car_lists.h"
#include "core/car_keys.h"
#include "core/game_manager.h"
#include "core/money.h"
#include "garage/car_buy_check.h"
#include "garage/car_records.h"
#include "garage/confirmation.h"
#include "platform/scene/world.h"
#include "platform/services/analytics.h"
#include "platform/services/log.h"
#include "platform/store/save_store.h"
#include "platform/text_format.h"
#include "platform/ui/widgets.h"
#include "trade/sale_flow.h"
#include "trade/sale_math.h"
#include "trade/sale_ui.h"

namespace dealership {
namespace {

using sale_ui::kSliderTop;
constexpr std::size_t kSaleSpline = 4;

// Rounds down, so a slider at 79.9 reads 79 % and a whole number shows only once it is reached.
std::string percent_text(float slider) { return format_number(static_cast<int>(std::floor(slider))) + " %"; }

}  // namespace

GameManager& SaleFlow::manager() const { return GameManager::of(*this); }

float SaleFlow::PercentageCalCulate(float value, float totallvalue) { return sale::PercentageCalCulate(value, totallvalue); }

float SaleFlow::PercentageCalCulateForsale(float value) { return sale::PercentageCalCulateForsale(value); }

// Selects the car for the panel methods below, which read the index each time they run, so this
// call has to come first. The range is checked there, not here.
void SaleFlow::PutOnSaleIndexGet(int a) { manager()._putSaleIndex = a; }

CarBuyCheck* SaleFlow::car_check(int i) {
  return world().component<CarBuyCheck>(car_entry(manager().cars, i));
}

// A price of 0 in memory counts as not loaded, and only then is the save read. The value found is
// kept in the car's record for later calls, and a negative saved number becomes 0. With no saved
// key either, the result is 0.
int SaleFlow::asking_price(int i) {
  CarData& c = manager().car(i);
  const std::string key = c.finalPutOnSale + kAskingSuffix;
  SaveStore& store = world().store();
  // Memory loses the price on a restart; a price of 0 would accept every first offer.
  if (c.salePrise == 0 && store.has_key(key)) c.salePrise = std::max(0, store.get_int(key));
  return c.salePrise;
}

// Writes the record and the save together, so the two agree after each change. Callers holding a
// reference to the same CarData can show c.salePrise straight afterwards and get the clamped
// price.
void SaleFlow::set_asking_price(int i, int price) {
  CarData& c = manager().car(i);
  c.salePrise = std::max(0, price);
  world().store().set_int(c.finalPutOnSale + kAskingSuffix, c.salePrise);
}

// Opens the panel for the selected car with the slider at its top value and a profit of 0. It also
// sets markeatValue, which PriseSetForSaleCar reads on later slider changes, so the panel has to
// be opened before the price is adjusted.
void SaleFlow::PutForSale() {
  GameManager& gm = manager();
  World& w = world();
  if (!gm.carData.valid_index(gm._putSaleIndex)) {
    w.log().warning("PutForSale: no car " + format_number(gm._putSaleIndex));
    return;
  }
  CarData& c = gm.car(gm._putSaleIndex);
  w.set_active(salePricePanel, true);
  Slider* slider = w.component<Slider>(salePutValueSlider);
  // Set silently because markeatValue still belongs to the previously shown car at this point.
  if (slider) slider->set_value_silently(kSliderTop);
  const float at = slider ? slider->value() : kSliderTop;
  set_label(w, expectedProfitText, "+" + format_number(0));
  markeatValue = PercentageCalCulateForsale(c.markeatValue);
  set_label(w, originaprice1, format_number(static_cast<int>(std::floor(markeatValue))));
  set_label(w, salerMaxValueText, format_number(markeatValue));
  // Replaces any earlier asking price with the car's recorded price, the starting point before a
  // profit is added.
  set_asking_price(gm._putSaleIndex, car_records::price(gm, gm._putSaleIndex));
  set_label(w, salePrise, format_number(c.salePrise));
  set_label(w, originaprice, format_number(c.salePrise));
  if (Image* gauge = w.component<Image>(salePercentageImage)) gauge->set_fill_amount(at);
  set_label(w, salePercentageText, percent_text(at));
}

// Recomputes the asking price from the slider. The profit is always added to the recorded price,
// not to the last asking price, so repeated slider moves do not pile up: with a recorded price of
// 1000 and a profit of 200 the asking price is 1200, however often this runs.
void SaleFlow::PriseSetForSaleCar() {
  GameManager& gm = manager();
  World& w = world();
  if (!gm.carData.valid_index(gm._putSaleIndex)) return;
  CarData& c = gm.car(gm._putSaleIndex);
  const Slider* slider = w.component<Slider>(salePutValueSlider);
  const float at = slider ? slider->value() : kSliderTop;
  const int bought = car_records::price(gm, gm._putSaleIndex);
  // The gap is kept without its sign: 1000 against a market value of 1250 gives 250, and so does
  // 1500.
  saleDiffValue = std::fabs(static_cast<float>(bought) - markeatValue);
  const int profit = sale::listing_profit(at, bought, markeatValue);
  saleProfitValue = static_cast<float>(profit);
  set_label(w, expectedProfitText, "+" + format_number(profit));
  set_asking_price(gm._putSaleIndex, money::add(bought, profit));
  set_label(w, salePrise, format_number(c.salePrise));
  if (Image* gauge = w.component<Image>(salePercentageImage)) gauge->set_fill_amount(gauge->fill_amount + at);
  set_label(w, salePercentageText, percent_text(at));
}

// Sets flags in the car's record only; the saved listing key is written by PutSaleforBagin.
void SaleFlow::PutOnSaleSet() {
  GameManager& gm = manager();
  if (!gm.carData.valid_index(gm._putSaleIndex)) return;
  CarData& c = gm.car(gm._putSaleIndex);
  c.putOnSale = true;
  c.removefromSaleArea = true;
}

// Lists the selected car at the asking price already stored for it. Both checks come before the
// first change, so a bad index or a car that is not owned leaves the sign, the saved key and the
// answer count untouched.
void SaleFlow::PutSaleforBagin() {
  GameManager& gm = manager();
  World& w = world();
  const int i = gm._putSaleIndex;
  if (!gm.carData.valid_index(i)) {
    w.log().warning("PutSaleforBagin: no car " + format_number(i));
    return;
  }
  CarData& c = gm.car(i);
  if (!car_records::owned(gm, i)) {
    w.log().warning("PutSaleforBagin: " + c.carName + " is not owned");
    return;
  }
  cout = 0;
  // The panel's car is _putSaleIndex throughout, so the sign, key and event agree.
  w.analytics().LogEvent("put_sale_" + c.carName);
  if (const CarBuyCheck* check = car_check(i)) w.set_active(check->forSaleSign, true);
  w.store().set_int(c.finalPutOnSale, 1);
  CustomerSpawn();
  Confirmation::tell(w, "The " + c.carName + " is listed for " + format_number(c.salePrise) +
                            " coins. A customer will come to see it: press \"Talk\" by them.");
}

// Clears only the area flag; the saved listing, the sign and the asking price stay as they are.
void SaleFlow::ExitSaleArea() {
  GameManager& gm = manager();
  if (gm.carData.valid_index(gm._putSaleIndex)) gm.car(gm._putSaleIndex).removefromSaleArea = false;
}

// Withdraws the listing but leaves the saved asking price in place, since that has its own key.
void SaleFlow::RemoveOnSale() {
  GameManager& gm = manager();
  World& w = world();
  const int i = gm._putSaleIndex;
  w.log().info("RemoveSale");
  if (!gm.carData.valid_index(i)) return;
  CarData& c = gm.car(i);
  w.store().set_int(c.finalPutOnSale, 0);
  if (const CarBuyCheck* check = car_check(i)) w.set_active(check->forSaleSign, false);
  c.removefromSaleArea = false;
  // The open conversation may be about another car, and that one is left running.
  if (saleTalkCar == i) CloseSaleTalk();
  send_customers_home(i);
}

void SaleFlow::SalePutSplineremove() {
  const std::vector<ObjectId>& splines = manager().splines;
  // The index is 4, so the list needs at least five entries; with a shorter list nothing happens.
  if (splines.size() > kSaleSpline) world().set_active(splines[kSaleSpline], false);
}

}  // namespace dealership
