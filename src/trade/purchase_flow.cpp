#include "trade/purchase_flow.h"

#include <algorithm>
#include <array>

#include "core/car_keys.h"
#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "garage/car_buy_check.h"
#include "garage/car_records.h"
#include "platform/scene/world.h"
#include "platform/services/adverts.h"
#include "platform/services/analytics.h"
#include "platform/services/log.h"
#include "platform/store/save_store.h"
#include "platform/ui/widgets.h"
#include "progression/daily_task_report.h"
#include "trade/auto_scroll.h"
#include "trade/purchase_math.h"
#include "workshop/car_customization_ui.h"

namespace dealership {
namespace {

// No seller offers these catalogue entries.
constexpr std::array<int, 3> kNoSellerEntries = {14, 15, 16};
// Sheet openings that send a "talk_" event, by catalogue entry.
constexpr std::array<const char*, 3> kTalkEvents = {"talk_mclaren", "talk_350z", "talk_pagini"};

constexpr std::string_view kTalkSequence = "DelayNextTalkForBuyCar";
constexpr std::string_view kOfferSetSequence = "OfferSet";
constexpr std::string_view kAcceptSequence = "AcceptOffer";

constexpr std::string_view kFinalOfferAsk = "Let me think… how about ";
constexpr std::string_view kFinalOfferLine = "Alright is my final offer.";
constexpr std::string_view kCloseDealLine = "Sounds fair. Let’s close the deal.";
constexpr std::string_view kFirstPurchaseFlag = "sellanyonecardailytaskset";

constexpr int kLineOpening = 0, kLineOpening2 = 1, kLinePrice = 2, kLineCounter = 4, kLineOffer = 5,
              kLineAccept = 7;

ObjectId entry(const std::vector<ObjectId>& list, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)] : ObjectId{};
}

}  // namespace

GameManager& PurchaseFlow::self() { return static_cast<GameManager&>(*this); }

std::string PurchaseFlow::video_discount_key(const CarData& car) { return car.negitionSave + "VideoDiscount"; }

void PurchaseFlow::spawn(const std::string& text) {
  if (AutoScroll* feed = self().world().component<AutoScroll>(scollerScript)) feed->SpawnMessage(text);
}

bool PurchaseFlow::for_sale(int id) {
  GameManager& gm = self();
  if (!gm.carData.valid_index(id) || car_records::owned(self(), id)) return false;
  if (std::find(kNoSellerEntries.begin(), kNoSellerEntries.end(), id) != kNoSellerEntries.end()) return false;
  // A car sold for good has no seller left to talk to.
  const CarBuyCheck* check = gm.world().component<CarBuyCheck>(entry(gm.cars, id));
  return !(check && gm.world().store().get_int(check->saleOutSave) == 1);
}

bool PurchaseFlow::sheet_open() {
  const GameObject* panel = self().world().find(carBuyPanel);
  return panel && panel->active_self();
}

// --- the conversation ----------------------------------------------------------------

void PurchaseFlow::StartCommunication(int a) {
  GameManager& gm = self();
  if (!gm.carData.valid_index(a)) {
    gm.world().log().warning("StartCommunication: no car " + format_number(a));
    return;
  }
  if (std::find(kNoSellerEntries.begin(), kNoSellerEntries.end(), a) != kNoSellerEntries.end()) return;
  const bool is_owned = car_records::owned(self(), a);
  if (!is_owned && !for_sale(a)) return;
  CarData& car = gm.car(a);
  if (!is_owned) {
    car.putOnSale = false;
    self().world().set_active(barginStartBtn, true);
    self()._tempValue = a;
  } else if (car.putOnSale) {
    self().world().set_active(self().putSaleBtn, true);
  } else {
    // The offer button would now open an owned car: it goes.
    if (!sheet_open()) self().world().set_active(barginStartBtn, false);
    self()._tempValue = a;
  }
}

void PurchaseFlow::EndCommunication() { self().world().set_active(barginStartBtn, false); }

void PurchaseFlow::GetCarDataOnSpecificID() {
  GameManager& gm = self();
  World& w = gm.world();
  // Opening again while the sheet is open would restart the offers.
  if (!for_sale(self()._tempValue) || sheet_open()) return;
  const CarData& car = gm.car(self()._tempValue);
  if (static_cast<std::size_t>(self()._tempValue) < kTalkEvents.size()) {
    w.analytics().LogEvent(kTalkEvents[static_cast<std::size_t>(self()._tempValue)]);
  }

  self().world().set_active(entry(gm.splines, kSplineHiddenOnSheet), false);
  for (ObjectId prompt : inspectImage) self().world().set_active(prompt, false);
  self().world().set_active(entry(inspectImage, self()._tempValue), true);
  // Every sheet starts a fresh inspection.
  gm.inspectionstart = false;
  for (ObjectId bar : {gm.inspectionfillimage, gm.inspectionfillimage1}) {
    if (Image* image = w.component<Image>(bar)) {
      image->set_fill_amount(0.0f);
      if (GameObject* result = image->object().child(0)) result->set_active(false);
    }
  }

  _offerCount = 0;
  offerPending = acceptPending = false;
  lock_offer(false);
  self().world().set_active(barginStartBtn, false);
  if (gm.controls.size() > 1) self().world().set_active(gm.controls[1], false);
  self().world().set_active(entry(gm.buyerQuestionMarkArrow, self()._tempValue), false);

  set_label(self().world(), carNameText, car.carName);
  set_label(self().world(), driveTrainText, car.drivation);
  set_label(self().world(), bodytypeText, car.bodyType);
  set_label(self().world(), interiorColorText, car.interiorcolor);
  set_label(self().world(), eingineText, car.engine);
  set_label(self().world(), fuelTypeText, car.fuelType);
  set_label(self().world(), transmissionText, car.transmission);
  set_label(self().world(), markeatvalueText, format_number(car.markeatValue));
  set_label(self().world(), purchasePriceText, format_number(car.prise));
  set_label(self().world(), purchasePriceText1, format_number(car.prise));

  const bool closed = w.store().get_int(car.negitionSave) == 1;
  self().world().set_active(negiationVideoBtn, closed);
  self().world().set_active(negotationBtn, !closed);
  self().world().set_active(buyCarThings, true);
  self().world().set_active(buyCarOfferThings, false);
  self().world().set_active(carBuyPanel, true);

  spawn(car.communiCation[kLineOpening] + car.communiCation[kLineOpening2]);

  SaveStore& store = w.store();
  if (store.has_key(car.carBuyPrise)) {
    _buyValue = std::max(0, store.get_int(car.carBuyPrise));
  } else {
    store.set_int(car.carBuyPrise, car.prise);
    store.flush();
    _buyValue = std::max(0, car.prise);
  }
  set_label(self().world(), buyCoinsBtn, format_number(_buyValue));
  gm.start_sequence(DelayNextTalkForBuyCar(car.communiCation[kLinePrice], static_cast<float>(kPriceLineDelay),
                                           static_cast<float>(_buyValue)),
                    std::string(kTalkSequence));

  const purchase::BargainRange range = purchase::bargaining_range(_buyValue, car.firstTimePercentageValue);
  minimumCarBuyValue = range.minimum;
  diffValue = range.span;
}

Sequence PurchaseFlow::DelayNextTalkForBuyCar(std::string msg, float time, float value) {
  co_await wait_real_seconds(time);
  spawn(msg + " " + format_number(value));
}

Sequence PurchaseFlow::delayed_line(std::string msg, double time) {
  co_await wait_real_seconds(time);
  spawn(msg);
}

// --- bargaining ------------------------------------------------------------------------

void PurchaseFlow::BarGinStart() {
  set_label(self().world(), buyerMinimumOfferText, format_number(minimumCarBuyValue));
  if (Slider* slider = self().world().component<Slider>(negotiate)) slider->set_value_silently(purchase::kSliderMax);
  _totallTempValue = static_cast<float>(_buyValue);
  set_label(self().world(), successRate, " 100 ");
  set_label(self().world(), yourOffer, format_number(_buyValue));
}

void PurchaseFlow::NegotiateSliderSet() {
  const Slider* slider = self().world().component<Slider>(negotiate);
  if (!slider) return;
  const int s = static_cast<int>(std::floor(slider->value()));
  set_label(self().world(), successRate, " " + format_number(s) + " %");
  _negotiateValue = purchase::slider_share(slider->value(), diffValue);
  _totallTempValue = static_cast<float>(purchase::slider_offer(minimumCarBuyValue, diffValue, slider->value()));
  set_label(self().world(), yourOffer, format_number(_totallTempValue));
}

void PurchaseFlow::lock_offer(bool locked) {
  World& w = self().world();
  if (Slider* slider = w.component<Slider>(negotiate)) slider->interactable = !locked;
  if (Button* button = w.component<Button>(userOfferBtn)) button->interactable = !locked;
}

void PurchaseFlow::UserOffer() {
  GameManager& gm = self();
  World& w = gm.world();
  if (!gm.carData.valid_index(self()._tempValue) || !sheet_open()) return;
  const CarData& car = gm.car(self()._tempValue);
  // One offer at a time, at most three, none once bargaining is closed: a double press
  // neither skips an offer nor bargains past the final price.
  if (offerPending || acceptPending || _offerCount >= kMaxOffers || w.store().get_int(car.negitionSave) == 1) return;
  const Slider* slider = w.component<Slider>(negotiate);
  const float slider_value = slider ? slider->value() : purchase::kSliderMax;

  const int offer = std::max(0, static_cast<int>(_totallTempValue));
  const int price = _buyValue;
  minimumCarBuyValue = offer;
  amount = purchase::counter_amount(price, offer);
  _buyValue = purchase::counter_price(price, offer);

  if (purchase::accepted(slider_value)) {
    // The accepted price holds from this moment, so a purchase during the closing wait
    // charges what the button shows.
    acceptedOffer = offer;
    _buyValue = offer;
    acceptPending = true;
    lock_offer(true);
    gm.start_sequence(DelayNextTalkForBuyCar(car.communiCation[kLineAccept], static_cast<float>(kAcceptLineDelay),
                                             static_cast<float>(offer)),
                      std::string(kTalkSequence));
    gm.start_sequence(AcceptOffer(0), std::string(kAcceptSequence));
    set_label(self().world(), buyCoinsBtn, format_number(offer));
    w.store().set_int(car.carBuyPrise, offer);
    return;
  }

  diffValue = static_cast<float>(_buyValue - minimumCarBuyValue);
  const float counter = static_cast<float>(_buyValue);
  if (_offerCount < kMaxOffers - 1) {
    spawn(car.communiCation[kLineOffer] + format_number(offer));
    gm.start_sequence(DelayNextTalkForBuyCar(car.communiCation[kLineCounter], static_cast<float>(kCounterLineDelay),
                                             counter),
                      std::string(kTalkSequence));
  } else {
    spawn(std::string(kFinalOfferAsk) + format_number(offer));
    gm.start_sequence(
        DelayNextTalkForBuyCar(std::string(kFinalOfferLine), static_cast<float>(kCounterLineDelay), counter),
        std::string(kTalkSequence));
  }
  offerPending = true;
  lock_offer(true);
  gm.start_sequence(OfferSet(), std::string(kOfferSetSequence));
  set_label(self().world(), buyCoinsBtn, format_number(_buyValue));
  // A counter price is not saved: kept across restarts it would give three fresh offers
  // from an ever lower price. Only the closed bargain's price is stored.
  if (_offerCount >= kMaxOffers - 1) {
    gm.start_sequence(delayed_line(std::string(kCloseDealLine), kCounterLineDelay), std::string(kTalkSequence));
    close_bargaining();
  }
  ++_offerCount;
}

void PurchaseFlow::close_bargaining() {
  GameManager& gm = self();
  SaveStore& store = gm.world().store();
  const CarData& car = gm.car(self()._tempValue);
  self().world().set_active(negotationBtn, false);
  self().world().set_active(negiationVideoBtn, true);
  self().world().set_active(buyCarOfferThings, false);
  self().world().set_active(buyCarThings, true);
  store.set_int(car.negitionSave, 1);
  store.set_int(car.carBuyPrise, _buyValue);
  store.flush();
}

Sequence PurchaseFlow::OfferSet() {
  co_await wait_real_seconds(kOfferViewDelay);
  self().world().set_active(buyCarThings, true);
  self().world().set_active(buyCarOfferThings, false);
  offerPending = false;
  lock_offer(false);
}

Sequence PurchaseFlow::AcceptOffer(int) {
  co_await wait_real_seconds(kOfferViewDelay);
  co_await wait_real_seconds(kAcceptCloseDelay);
  settle_pending_accept();
}

void PurchaseFlow::settle_pending_accept() {
  if (!acceptPending) return;
  _buyValue = acceptedOffer;
  acceptPending = false;
  close_bargaining();
  lock_offer(false);
}

void PurchaseFlow::BackToOfferPanel() { set_label(self().world(), buyCoinsBtn, format_number(_buyValue)); }

// Late replies must not reach a closed sheet or overwrite the agreed price.
void PurchaseFlow::stop_conversation() {
  GameManager& gm = self();
  settle_pending_accept();
  for (std::string_view name : {kTalkSequence, kOfferSetSequence, kAcceptSequence}) gm.stop_sequence(name);
  offerPending = false;
  lock_offer(false);
}

// --- the rewarded discount -------------------------------------------------------------

void PurchaseFlow::RewardedDiscount() {
  GameManager& gm = self();
  if (!gm.carData.valid_index(self()._tempValue)) return;
  const CarData& car = gm.car(self()._tempValue);
  SaveStore& store = gm.world().store();
  if (store.get_int(car.negitionSave) != 1 || store.get_int(video_discount_key(car)) == 1) return;
  // The reward may come later (a simulated advert counts down): reach the controller
  // through its object, which may be gone by then.
  World* w = &gm.world();
  const ObjectId controller = gm.object_id();
  const int id = self()._tempValue;
  w->adverts().show_rewarded([w, controller, id] {
    if (GameManager* g = w->component<GameManager>(controller)) static_cast<PurchaseFlow&>(*g).apply_video_discount(id);
  });
}

void PurchaseFlow::apply_video_discount(int id) {
  GameManager& gm = self();
  SaveStore& store = gm.world().store();
  const CarData& car = gm.car(id);
  if (store.get_int(video_discount_key(car)) == 1 || car_records::owned(self(), id)) return;
  const bool on_sheet = sheet_open() && self()._tempValue == id;
  const int price = on_sheet ? _buyValue : store.get_int(car.carBuyPrise, car.prise);
  const int cut = purchase::video_discount(price, car.videoNegotiationValue);
  if (on_sheet) {
    _buyValue = cut;
    set_label(self().world(), buyCoinsBtn, format_number(cut));
  }
  store.set_int(car.carBuyPrise, cut);
  store.set_int(video_discount_key(car), 1);
  store.flush();
}

// --- paying and leaving ------------------------------------------------------------------

void PurchaseFlow::BuyCar() {
  GameManager& gm = self();
  World& w = gm.world();
  // Only an open sheet for a car still for sale sells: a second press never charges twice.
  if (!for_sale(self()._tempValue) || !sheet_open()) return;
  settle_pending_accept();
  SaveStore& store = w.store();
  const CarData& car = gm.car(self()._tempValue);
  if (store.get_int(keys::Coins) <= _buyValue) {
    if (CarCustomizationUI::instance) CarCustomizationUI::instance->ShowNotEnoughCoins();
    return;
  }
  SoundManager::cue(&SoundManager::BuyClickSound);
  stop_conversation();
  gm.start_sequence(BuyerOff(self()._tempValue), "BuyerOff");
  store.set_int(keys::Coins, store.get_int(keys::Coins) - _buyValue);
  gm.UpdateAmount(0);
  self().world().set_active(gm.tenPercentageImage, false);
  if (self()._tempValue == kDailyTaskCarEntry) complete_daily_task(w, kCarEntryTask);
  if (store.get_int(kFirstPurchaseFlag) == 0) {
    complete_daily_task(w, kFirstPurchaseTask);
    store.set_int(kFirstPurchaseFlag, 1);
  }
  w.analytics().LogEvent("buy_" + car.carName);
  store.set_string(car.saveCarBuy, keys::kOwned);
  store.set_int(car.carBuyPrise, _buyValue);   // the price paid
  store.flush();
  self().world().set_active(carBuyPanel, false);
  self().world().set_active(calCulator, false);
  if (gm.controls.size() > 1) self().world().set_active(gm.controls[1], true);
  if (AutoScroll* feed = w.component<AutoScroll>(scroll)) feed->Refuse();
  w.analytics().LogEvent("car_purchased");
}

Sequence PurchaseFlow::BuyerOff(int id) {
  co_await next_frame();
  GameManager& gm = self();
  if (GameObject* seller = gm.world().find(entry(gm.buyer, id))) {
    // The seller walks off with its own walker; without one it just leaves.
    if (Component* walker = seller->get_component("BuyerMove")) {
      walker->set_enabled(true);
    } else {
      seller->set_active(false);
    }
  }
  self().world().set_active(entry(gm.carBuyPoints, id), false);
}

void PurchaseFlow::RefuseBuyCar() {
  GameManager& gm = self();
  if (!gm.carData.valid_index(self()._tempValue) || !sheet_open()) return;
  stop_conversation();
  if (gm.controls.size() > 1) self().world().set_active(gm.controls[1], true);
  self().world().set_active(carBuyPanel, false);
  self().world().set_active(calCulator, false);
  self().world().set_active(entry(gm.buyerQuestionMarkArrow, self()._tempValue), true);
  const CarData& car = gm.car(self()._tempValue);
  SaveStore& store = gm.world().store();
  if (store.get_int(car.negitionSave) == 0) {
    store.set_int(car.carBuyPrise, car.prise);
    store.flush();
  }
}

void PurchaseFlow::inspectcheck() { self().inspectionstart = true; }

void describe_purchase(Describe<GameManager>& d) {
  using P = PurchaseFlow;
  d.op("StartCommunication", &P::StartCommunication)
      .op("EndCommunication", &P::EndCommunication)
      .op("GetCarDataOnSpecificID", &P::GetCarDataOnSpecificID)
      .op("BarGinStart", &P::BarGinStart)
      .op("NegotiateSliderSet", &P::NegotiateSliderSet)
      .op("UserOffer", &P::UserOffer)
      .op("BackToOfferPanel", &P::BackToOfferPanel)
      .op("RewardedDiscount", &P::RewardedDiscount)
      .op("BuyCar", &P::BuyCar)
      .op("RefuseBuyCar", &P::RefuseBuyCar)
      .op("Gurantednegotoation", &P::Gurantednegotoation)
      .op("inspectcheck", &P::inspectcheck)
      .field("_buyValue", &P::_buyValue)
      .field("minimumCarBuyValue", &P::minimumCarBuyValue)
      .field("diffValue", &P::diffValue)
      .field("_totallTempValue", &P::_totallTempValue)
      .field("_negotiateValue", &P::_negotiateValue)
      .field("amount", &P::amount)
      .field("_offerCount", &P::_offerCount)
      .field("offerPending", &P::offerPending)
      .field("acceptPending", &P::acceptPending)
      .ref("barginStartBtn", &P::barginStartBtn)
      .ref("carBuyPanel", &P::carBuyPanel)
      .ref("carNameText", &P::carNameText)
      .ref("driveTrainText", &P::driveTrainText)
      .ref("bodytypeText", &P::bodytypeText)
      .ref("interiorColorText", &P::interiorColorText)
      .ref("eingineText", &P::eingineText)
      .ref("fuelTypeText", &P::fuelTypeText)
      .ref("transmissionText", &P::transmissionText)
      .ref("markeatvalueText", &P::markeatvalueText)
      .ref("purchasePriceText", &P::purchasePriceText)
      .ref("purchasePriceText1", &P::purchasePriceText1)
      .ref("buyCoinsBtn", &P::buyCoinsBtn)
      .ref("negotationBtn", &P::negotationBtn)
      .ref("negiationVideoBtn", &P::negiationVideoBtn)
      .ref("userOfferBtn", &P::userOfferBtn)
      .ref("scollerScript", &P::scollerScript)
      .ref("scroll", &P::scroll)
      .ref("negotiate", &P::negotiate)
      .ref("successRate", &P::successRate)
      .ref("yourOffer", &P::yourOffer)
      .ref("buyerMinimumOfferText", &P::buyerMinimumOfferText)
      .ref("buyCarThings", &P::buyCarThings)
      .ref("buyCarOfferThings", &P::buyCarOfferThings)
      .ref("calCulator", &P::calCulator)
      .ref("inspectImage", &P::inspectImage);
}

}  // namespace dealership
