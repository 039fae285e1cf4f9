// Paying for the car or leaving the seller: BuyCar and its steps, the seller's walk off
// and RefuseBuyCar.
#include <cstdint>

#include "core/car_keys.h"
#include "core/car_lists.h"
#include "core/game_manager.h"
#include "core/money.h"
#include "core/play_modes.h"
#include "core/sound_manager.h"
#include "garage/player_actions.h"
#include "garage/confirmation.h"
#include "platform/scene/world.h"
#include "platform/services/analytics.h"
#include "platform/store/save_store.h"
#include "progression/daily_task_report.h"
#include "trade/auto_scroll.h"
#include "trade/purchase_flow.h"
#include "workshop/car_customization_ui.h"

namespace dealership {

// --- paying and leaving ------------------------------------------------------------------

// The player pays the asking price: the car is the dealer's and the seller walks off.
void PurchaseFlow::BuyCar() {
  // Only an open sheet for a car still for sale sells: a second press never charges twice.
  if (!for_sale(car_id()) || !sheet_open()) return;
  // An accepted offer may still be in its closing wait. Settling it first fixes _buyValue at the
  // accepted price before the money check and the charge use it.
  settle_pending_accept();
  // The order matters: when can_pay fails, the buy action is not taken at all.
  if (!can_pay() || !player_actions::take(manager(), player_actions::Action::buy)) return;
  const CarData& car = manager().car(car_id());
  SoundManager::cue(&SoundManager::BuyClickSound);
  // Stops the seller's delayed lines and the offer sequences, so none arrives after the sale.
  // BuyerOff runs under a name that is not among those stopped.
  stop_conversation();
  start_sequence(BuyerOff(car_id()), "BuyerOff");
  charge_player();
  report_purchase(car);
  record_ownership(car);
  close_sheet_after_purchase();
  confirm_purchase(car);
  world().analytics().LogEvent("car_purchased");
}

void PurchaseFlow::confirm_purchase(const CarData& car) {
  Confirmation::tell(world(), "You bought the " + car.carName + " for " + format_number(_buyValue) +
                                  " coins. Press \"Drive or tow\" by the car to bring it to your lot.");
}

bool PurchaseFlow::can_pay() {
  if (world().store().get_int(keys::Coins) > _buyValue) return true;
  if (CarCustomizationUI::instance) CarCustomizationUI::instance->ShowNotEnoughCoins();
  return false;
}

void PurchaseFlow::charge_player() {
  GameManager& gm = manager();
  SaveStore& store = world().store();
  // Widened to 64 bits before the minus sign, so the negation cannot overflow an int.
  money::add_coins(store, -std::int64_t{_buyValue});
  gm.UpdateAmount(0);
  world().set_active(gm.tenPercentageImage, false);
}

void PurchaseFlow::report_purchase(const CarData& car) {
  World& w = world();
  SaveStore& store = w.store();
  if (car_id() == kDailyTaskCarEntry) complete_daily_task(w, kCarEntryTask);
  // Runs once per save. The flag is not flushed here; record_ownership, the next step in BuyCar,
  // does that.
  if (store.get_int(kFirstPurchaseFlag) == 0) {
    complete_daily_task(w, kFirstPurchaseTask);
    store.set_int(kFirstPurchaseFlag, 1);
  }
  w.analytics().LogEvent("buy_" + car.carName);
}

void PurchaseFlow::record_ownership(const CarData& car) {
  SaveStore& store = world().store();
  store.set_string(car.saveCarBuy, keys::kOwned);
  store.set_int(car.carBuyPrise, _buyValue);   // the price paid
  store.flush();
}

void PurchaseFlow::close_sheet_after_purchase() {
  GameManager& gm = manager();
  World& w = world();
  w.set_active(carBuyPanel, false);
  w.set_active(calCulator, false);
  show_mode(w, gm.controls, PlayMode::walking, true);
  if (AutoScroll* feed = w.component<AutoScroll>(scroll)) feed->Refuse();
}

// Takes the id as a parameter because _tempValue may name another car once the wait is over. The
// wait also lets the rest of BuyCar finish before the seller is touched.
Sequence PurchaseFlow::BuyerOff(int id) {
  co_await next_frame();
  GameManager& gm = manager();
  if (GameObject* seller = world().find(car_entry(gm.buyer, id))) {
    // The seller walks off with its own walker; without one it just leaves.
    if (Component* walker = seller->get_component("BuyerMove")) {
      walker->set_enabled(true);
    } else {
      seller->set_active(false);
    }
  }
  world().set_active(car_entry(gm.carBuyPoints, id), false);
}

void PurchaseFlow::RefuseBuyCar() {
  GameManager& gm = manager();
  if (!gm.carData.valid_index(car_id()) || !sheet_open()) return;
  // Must come before the flag test below: it settles a pending acceptance, which sets negitionSave
  // to 1 and so keeps the agreed price.
  stop_conversation();
  show_mode(world(), gm.controls, PlayMode::walking, true);
  world().set_active(carBuyPanel, false);
  world().set_active(calCulator, false);
  // Brings back the arrow that reset_sheet hid when the sheet opened.
  world().set_active(car_entry(gm.buyerQuestionMarkArrow, car_id()), true);
  const CarData& car = gm.car(car_id());
  SaveStore& store = world().store();
  // Leaving without a closed bargain puts the catalogue price back in the save, so counter prices
  // from this visit are dropped. RewardedDiscount requires the flag to be 1, so a discounted price
  // is not reset here.
  if (store.get_int(car.negitionSave) == 0) {
    store.set_int(car.carBuyPrise, car.prise);
    store.flush();
  }
}

}  // namespace dealership
