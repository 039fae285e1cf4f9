#include "trade/purchase_flow.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/car_lists.h"
#include "core/car_keys.h"
#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "core/play_modes.h"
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

bool has_seller(int id) {
  return std::find(kNoSellerEntries.begin(), kNoSellerEntries.end(), id) == kNoSellerEntries.end();
}

}  // namespace

GameManager& PurchaseFlow::manager() const { return GameManager::of(*this); }

int PurchaseFlow::car_id() const { return manager()._tempValue; }

std::string PurchaseFlow::video_discount_key(const CarData& car) { return car.negitionSave + "VideoDiscount"; }

void PurchaseFlow::spawn(const std::string& text) {
  if (AutoScroll* feed = world().component<AutoScroll>(scollerScript)) feed->SpawnMessage(text);
}

bool PurchaseFlow::for_sale(int id) {
  GameManager& gm = manager();
  if (!gm.carData.valid_index(id) || car_records::owned(gm, id) || !has_seller(id)) return false;
  // A car sold for good has no seller left to talk to.
  const CarBuyCheck* check = world().component<CarBuyCheck>(car_entry(gm.cars, id));
  return !(check && world().store().get_int(check->saleOutSave) == 1);
}

bool PurchaseFlow::sheet_open() {
  const GameObject* panel = world().find(carBuyPanel);
  return panel && panel->active_self();
}

// --- the conversation ----------------------------------------------------------------

void PurchaseFlow::StartCommunication(int a) {
  GameManager& gm = manager();
  if (!gm.carData.valid_index(a)) {
    world().log().warning("StartCommunication: no car " + format_number(a));
    return;
  }
  if (!has_seller(a)) return;
  const bool is_owned = car_records::owned(manager(), a);
  if (!is_owned && !for_sale(a)) return;
  CarData& car = gm.car(a);
  if (!is_owned) {
    car.putOnSale = false;
    world().set_active(barginStartBtn, true);
    gm._tempValue = a;
  } else if (car.putOnSale) {
    world().set_active(gm.putSaleBtn, true);
  } else {
    // The offer button would now open an owned car: it goes.
    if (!sheet_open()) world().set_active(barginStartBtn, false);
    gm._tempValue = a;
  }
}

void PurchaseFlow::EndCommunication() { world().set_active(barginStartBtn, false); }

void PurchaseFlow::GetCarDataOnSpecificID() {
  // Opening again while the sheet is open would restart the offers.
  if (!for_sale(car_id()) || sheet_open()) return;
  const CarData& car = manager().car(car_id());
  if (static_cast<std::size_t>(car_id()) < kTalkEvents.size()) {
    world().analytics().LogEvent(kTalkEvents[static_cast<std::size_t>(car_id())]);
  }
  reset_sheet();
  show_car_details(car);
  show_sheet(car);
  spawn(car.communiCation[kLineOpening] + car.communiCation[kLineOpening2]);
  load_asking_price(car);
  set_label(world(), buyCoinsBtn, format_number(_buyValue));
  start_sequence(DelayNextTalkForBuyCar(car.communiCation[kLinePrice], static_cast<float>(kPriceLineDelay),
                                        static_cast<float>(_buyValue)),
                 std::string(kTalkSequence));
  const purchase::BargainRange range = purchase::bargaining_range(_buyValue, car.firstTimePercentageValue);
  minimumCarBuyValue = range.minimum;
  diffValue = range.span;
}

// A fresh sheet: no guide path, this car's inspection prompt, empty bars, no offers yet.
void PurchaseFlow::reset_sheet() {
  GameManager& gm = manager();
  World& w = world();
  if (gm.splines.size() > kSplineHiddenOnSheet) w.set_active(gm.splines[kSplineHiddenOnSheet], false);
  for (ObjectId prompt : inspectImage) w.set_active(prompt, false);
  w.set_active(car_entry(inspectImage, car_id()), true);
  empty_inspection_bars(true);
  _offerCount = 0;
  offerPending = acceptPending = false;
  lock_offer(false);
  w.set_active(barginStartBtn, false);
  show_mode(w, gm.controls, PlayMode::walking, false);
  w.set_active(car_entry(gm.buyerQuestionMarkArrow, car_id()), false);
}

void PurchaseFlow::show_car_details(const CarData& car) {
  World& w = world();
  set_label(w, carNameText, car.carName);
  set_label(w, driveTrainText, car.drivation);
  set_label(w, bodytypeText, car.bodyType);
  set_label(w, interiorColorText, car.interiorcolor);
  set_label(w, eingineText, car.engine);
  set_label(w, fuelTypeText, car.fuelType);
  set_label(w, transmissionText, car.transmission);
  set_label(w, markeatvalueText, format_number(car.markeatValue));
  set_label(w, purchasePriceText, format_number(car.prise));
  set_label(w, purchasePriceText1, format_number(car.prise));
}

// The buy view opens; a closed bargain offers the rewarded discount instead of bargaining.
void PurchaseFlow::show_sheet(const CarData& car) {
  World& w = world();
  const bool closed = w.store().get_int(car.negitionSave) == 1;
  w.set_active(negiationVideoBtn, closed);
  w.set_active(negotationBtn, !closed);
  w.set_active(buyCarThings, true);
  w.set_active(buyCarOfferThings, false);
  w.set_active(carBuyPanel, true);
}

// The saved asking price (a closed bargain's or a discounted one), else the catalogue's, saved.
void PurchaseFlow::load_asking_price(const CarData& car) {
  SaveStore& store = world().store();
  if (store.has_key(car.carBuyPrise)) {
    _buyValue = std::max(0, store.get_int(car.carBuyPrise));
  } else {
    store.set_int(car.carBuyPrise, car.prise);
    store.flush();
    _buyValue = std::max(0, car.prise);
  }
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
  set_label(world(), buyerMinimumOfferText, format_number(minimumCarBuyValue));
  if (Slider* slider = world().component<Slider>(negotiate)) slider->set_value_silently(purchase::kSliderMax);
  _totallTempValue = static_cast<float>(_buyValue);
  set_label(world(), successRate, " 100 ");
  set_label(world(), yourOffer, format_number(_buyValue));
}

void PurchaseFlow::NegotiateSliderSet() {
  const Slider* slider = world().component<Slider>(negotiate);
  if (!slider) return;
  const int s = static_cast<int>(std::floor(slider->value()));
  set_label(world(), successRate, " " + format_number(s) + " %");
  _negotiateValue = purchase::slider_share(slider->value(), diffValue);
  _totallTempValue = static_cast<float>(purchase::slider_offer(minimumCarBuyValue, diffValue, slider->value()));
  set_label(world(), yourOffer, format_number(_totallTempValue));
}

void PurchaseFlow::lock_offer(bool locked) {
  World& w = world();
  if (Slider* slider = w.component<Slider>(negotiate)) slider->interactable = !locked;
  if (Button* button = w.component<Button>(userOfferBtn)) button->interactable = !locked;
}

void PurchaseFlow::UserOffer() {
  GameManager& gm = manager();
  World& w = world();
  if (!gm.carData.valid_index(car_id()) || !sheet_open()) return;
  const CarData& car = gm.car(car_id());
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
    accept_offer(car, offer);
  } else {
    counter_offer(car, offer);
  }
}

void PurchaseFlow::accept_offer(const CarData& car, int offer) {
  // The accepted price holds from this moment, so a purchase during the closing wait
  // charges what the button shows.
  acceptedOffer = offer;
  _buyValue = offer;
  acceptPending = true;
  lock_offer(true);
  start_sequence(DelayNextTalkForBuyCar(car.communiCation[kLineAccept], static_cast<float>(kAcceptLineDelay),
                                        static_cast<float>(offer)),
                 std::string(kTalkSequence));
  start_sequence(AcceptOffer(0), std::string(kAcceptSequence));
  set_label(world(), buyCoinsBtn, format_number(offer));
  world().store().set_int(car.carBuyPrise, offer);
}

void PurchaseFlow::counter_offer(const CarData& car, int offer) {
  diffValue = static_cast<float>(_buyValue - minimumCarBuyValue);
  const float counter = static_cast<float>(_buyValue);
  const bool final_offer = _offerCount >= kMaxOffers - 1;
  if (!final_offer) {
    spawn(car.communiCation[kLineOffer] + format_number(offer));
    start_sequence(DelayNextTalkForBuyCar(car.communiCation[kLineCounter], static_cast<float>(kCounterLineDelay),
                                          counter),
                   std::string(kTalkSequence));
  } else {
    spawn(std::string(kFinalOfferAsk) + format_number(offer));
    start_sequence(
        DelayNextTalkForBuyCar(std::string(kFinalOfferLine), static_cast<float>(kCounterLineDelay), counter),
        std::string(kTalkSequence));
  }
  offerPending = true;
  lock_offer(true);
  start_sequence(OfferSet(), std::string(kOfferSetSequence));
  set_label(world(), buyCoinsBtn, format_number(_buyValue));
  // A counter price is not saved: kept across restarts it would give three fresh offers
  // from an ever lower price. Only the closed bargain's price is stored.
  if (final_offer) {
    start_sequence(delayed_line(std::string(kCloseDealLine), kCounterLineDelay), std::string(kTalkSequence));
    close_bargaining();
  }
  ++_offerCount;
}

void PurchaseFlow::close_bargaining() {
  GameManager& gm = manager();
  SaveStore& store = world().store();
  const CarData& car = gm.car(car_id());
  world().set_active(negotationBtn, false);
  world().set_active(negiationVideoBtn, true);
  world().set_active(buyCarOfferThings, false);
  world().set_active(buyCarThings, true);
  store.set_int(car.negitionSave, 1);
  store.set_int(car.carBuyPrise, _buyValue);
  store.flush();
}

Sequence PurchaseFlow::OfferSet() {
  co_await wait_real_seconds(kOfferViewDelay);
  world().set_active(buyCarThings, true);
  world().set_active(buyCarOfferThings, false);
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

void PurchaseFlow::BackToOfferPanel() { set_label(world(), buyCoinsBtn, format_number(_buyValue)); }

// Late replies must not reach a closed sheet or overwrite the agreed price.
void PurchaseFlow::stop_conversation() {
  settle_pending_accept();
  for (std::string_view name : {kTalkSequence, kOfferSetSequence, kAcceptSequence}) stop_sequence(name);
  offerPending = false;
  lock_offer(false);
}

// --- the rewarded discount -------------------------------------------------------------

void PurchaseFlow::RewardedDiscount() {
  GameManager& gm = manager();
  if (!gm.carData.valid_index(car_id())) return;
  const CarData& car = gm.car(car_id());
  SaveStore& store = world().store();
  if (store.get_int(car.negitionSave) != 1 || store.get_int(video_discount_key(car)) == 1) return;
  // The reward may come later (a simulated advert counts down): reach the flow through
  // its object, which may be gone by then.
  World* w = &world();
  const ObjectId controller = object_id();
  const int id = car_id();
  w->adverts().show_rewarded([w, controller, id] {
    if (PurchaseFlow* flow = w->component<PurchaseFlow>(controller)) flow->apply_video_discount(id);
  });
}

void PurchaseFlow::apply_video_discount(int id) {
  GameManager& gm = manager();
  SaveStore& store = world().store();
  const CarData& car = gm.car(id);
  if (store.get_int(video_discount_key(car)) == 1 || car_records::owned(gm, id)) return;
  const bool on_sheet = sheet_open() && car_id() == id;
  const int price = on_sheet ? _buyValue : store.get_int(car.carBuyPrise, car.prise);
  const int cut = purchase::video_discount(price, car.videoNegotiationValue);
  if (on_sheet) {
    _buyValue = cut;
    set_label(world(), buyCoinsBtn, format_number(cut));
  }
  store.set_int(car.carBuyPrise, cut);
  store.set_int(video_discount_key(car), 1);
  store.flush();
}

// --- paying and leaving ------------------------------------------------------------------

// The player pays the asking price: the car is the dealer's and the seller walks off.
void PurchaseFlow::BuyCar() {
  // Only an open sheet for a car still for sale sells: a second press never charges twice.
  if (!for_sale(car_id()) || !sheet_open()) return;
  settle_pending_accept();
  if (!can_pay()) return;
  const CarData& car = manager().car(car_id());
  SoundManager::cue(&SoundManager::BuyClickSound);
  stop_conversation();
  start_sequence(BuyerOff(car_id()), "BuyerOff");
  charge_player();
  report_purchase(car);
  record_ownership(car);
  close_sheet_after_purchase();
  world().analytics().LogEvent("car_purchased");
}

bool PurchaseFlow::can_pay() {
  if (world().store().get_int(keys::Coins) > _buyValue) return true;
  if (CarCustomizationUI::instance) CarCustomizationUI::instance->ShowNotEnoughCoins();
  return false;
}

void PurchaseFlow::charge_player() {
  GameManager& gm = manager();
  SaveStore& store = world().store();
  store.set_int(keys::Coins, store.get_int(keys::Coins) - _buyValue);
  gm.UpdateAmount(0);
  world().set_active(gm.tenPercentageImage, false);
}

void PurchaseFlow::report_purchase(const CarData& car) {
  World& w = world();
  SaveStore& store = w.store();
  if (car_id() == kDailyTaskCarEntry) complete_daily_task(w, kCarEntryTask);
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
  stop_conversation();
  show_mode(world(), gm.controls, PlayMode::walking, true);
  world().set_active(carBuyPanel, false);
  world().set_active(calCulator, false);
  world().set_active(car_entry(gm.buyerQuestionMarkArrow, car_id()), true);
  const CarData& car = gm.car(car_id());
  SaveStore& store = world().store();
  if (store.get_int(car.negitionSave) == 0) {
    store.set_int(car.carBuyPrise, car.prise);
    store.flush();
  }
}

void PurchaseFlow::inspectcheck() { inspectionstart = true; }

void PurchaseFlow::update() { fill_inspection_bars(); }

void PurchaseFlow::fill_inspection_bars() {
  if (!inspectionstart) return;
  Image* first = world().component<Image>(inspectionfillimage);
  Image* second = world().component<Image>(inspectionfillimage1);
  if (!first || !second) return;
  const float dt = static_cast<float>(world().time().delta);
  first->set_fill_amount(first->fill_amount + dt);
  second->set_fill_amount(second->fill_amount + dt);
  if (second->fill_amount < kInspectionDone) return;
  for (Image* bar : {first, second}) {
    if (GameObject* result = bar->object().child(0)) result->set_active(true);
  }
  inspectionstart = false;
}

void PurchaseFlow::empty_inspection_bars(bool hide_results) {
  inspectionstart = false;
  for (ObjectId bar : {inspectionfillimage, inspectionfillimage1}) {
    Image* image = world().component<Image>(bar);
    if (!image) continue;
    image->set_fill_amount(0.0f);
    if (!hide_results) continue;
    if (GameObject* result = image->object().child(0)) result->set_active(false);
  }
}

void PurchaseFlow::describe(Describe<PurchaseFlow>& d) {
  d.part_of("GameManager")
      .op(MEMBER(StartCommunication))
      .op(MEMBER(EndCommunication))
      .op(MEMBER(GetCarDataOnSpecificID))
      .op(MEMBER(BarGinStart))
      .op(MEMBER(NegotiateSliderSet))
      .op(MEMBER(UserOffer))
      .op(MEMBER(BackToOfferPanel))
      .op(MEMBER(RewardedDiscount))
      .op(MEMBER(BuyCar))
      .op(MEMBER(RefuseBuyCar))
      .op(MEMBER(Gurantednegotoation))
      .op(MEMBER(inspectcheck))
      .field(MEMBER(_buyValue))
      .field(MEMBER(minimumCarBuyValue))
      .field(MEMBER(diffValue))
      .field(MEMBER(_totallTempValue))
      .field(MEMBER(_negotiateValue))
      .field(MEMBER(amount))
      .field(MEMBER(_offerCount))
      .field(MEMBER(offerPending))
      .field(MEMBER(acceptPending))
      .field(MEMBER(inspectionstart))
      .ref(MEMBER(barginStartBtn))
      .ref(MEMBER(carBuyPanel))
      .ref(MEMBER(carNameText))
      .ref(MEMBER(driveTrainText))
      .ref(MEMBER(bodytypeText))
      .ref(MEMBER(interiorColorText))
      .ref(MEMBER(eingineText))
      .ref(MEMBER(fuelTypeText))
      .ref(MEMBER(transmissionText))
      .ref(MEMBER(markeatvalueText))
      .ref(MEMBER(purchasePriceText))
      .ref(MEMBER(purchasePriceText1))
      .ref(MEMBER(buyCoinsBtn))
      .ref(MEMBER(negotationBtn))
      .ref(MEMBER(negiationVideoBtn))
      .ref(MEMBER(userOfferBtn))
      .ref(MEMBER(scollerScript))
      .ref(MEMBER(scroll))
      .ref(MEMBER(negotiate))
      .ref(MEMBER(successRate))
      .ref(MEMBER(yourOffer))
      .ref(MEMBER(buyerMinimumOfferText))
      .ref(MEMBER(buyCarThings))
      .ref(MEMBER(buyCarOfferThings))
      .ref(MEMBER(calCulator))
      .ref(MEMBER(inspectImage))
      .ref(MEMBER(inspectionfillimage))
      .ref(MEMBER(inspectionfillimage1));
}

}  // namespace dealership
