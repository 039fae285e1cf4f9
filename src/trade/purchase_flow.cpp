// Meeting a seller and the car sheet: the conversation's start, the sheet's opening and
// the inspection bars.
#include "trade/purchase_flow.h"

#include <algorithm>
#include <array>

#include "core/car_lists.h"
#include "core/game_manager.h"
#include "core/play_modes.h"
#include "garage/car_buy_check.h"
#include "garage/car_records.h"
#include "platform/packages/vehicle/car_damage.h"
#include "platform/scene/world.h"
#include "platform/services/analytics.h"
#include "platform/services/log.h"
#include "platform/store/save_store.h"
#include "platform/ui/widgets.h"
#include "trade/auto_scroll.h"
#include "trade/inspection_findings.h"
#include "trade/purchase_math.h"

namespace dealership {
namespace {

// No seller offers these catalogue entries.
constexpr std::array<int, 3> kNoSellerEntries = {14, 15, 16};
// Sheet openings that send a "talk_" event, by catalogue entry.
constexpr std::array<const char*, 3> kTalkEvents = {"talk_mclaren", "talk_350z", "talk_pagini"};

// Positions in a car's communiCation lines. The two opening lines are joined into one message; the
// price line follows later with the number appended.
constexpr int kLineOpening = 0, kLineOpening2 = 1, kLinePrice = 2;

bool has_seller(int id) {
  return std::find(kNoSellerEntries.begin(), kNoSellerEntries.end(), id) == kNoSellerEntries.end();
}

}  // namespace

GameManager& PurchaseFlow::manager() const { return GameManager::of(*this); }

// Read afresh on each call, so it follows every change of _tempValue. Code that waits or calls
// back later has to keep its own copy of the id, as BuyerOff and RewardedDiscount do.
int PurchaseFlow::car_id() const { return manager()._tempValue; }

// Built on the car's own negitionSave key, so each discount flag sits beside that car's bargain
// flag. Changing the suffix would make discounts already granted look unused.
std::string PurchaseFlow::video_discount_key(const CarData& car) { return car.negitionSave + "VideoDiscount"; }

void PurchaseFlow::spawn(const ChatSpeaker& who, const std::string& text) {
  if (AutoScroll* feed = world().component<AutoScroll>(scollerScript)) feed->say(who, text);
}

bool PurchaseFlow::for_sale(int id) {
  // The index check comes first, so the record lookups after it run only for an id in the
  // catalogue.
  GameManager& gm = manager();
  // A car gone for good has no seller left to talk to.
  return gm.carData.valid_index(id) && !car_records::owned(gm, id) && has_seller(id) &&
         !car_records::gone_for_good(gm, id);
}

bool PurchaseFlow::sheet_open() {
  // A missing panel counts as closed, which makes BuyCar, UserOffer and RefuseBuyCar do nothing.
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
  // With the index and the seller already checked, this turns away an unowned car that is gone for
  // good.
  if (!is_owned && !for_sale(a)) return;
  CarData& car = gm.car(a);
  if (!is_owned) {
    car.putOnSale = false;
    world().set_active(barginStartBtn, true);
    // Chooses the car that GetCarDataOnSpecificID will open; the offer button alone carries no id.
    gm._tempValue = a;
  } else if (car.putOnSale) {
    // An owned car already put on sale only shows its button; _tempValue keeps the earlier car.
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
  // Only the first entries have an event: car 1 sends "talk_350z", car 3 sends nothing. The cast
  // matches the unsigned size; for_sale has already ruled out ids outside the catalogue.
  if (static_cast<std::size_t>(car_id()) < kTalkEvents.size()) {
    world().analytics().LogEvent(kTalkEvents[static_cast<std::size_t>(car_id())]);
  }
  // Clears the previous car's bars, prompts and offer count before anything of this car is shown.
  reset_sheet();
  show_car_details(car);
  show_sheet(car);
  spawn(kSellerSpeaker, car.communiCation[kLineOpening] + car.communiCation[kLineOpening2]);
  // Sets _buyValue, so it has to run before show_price, the delayed price line and the bargaining
  // range, which all read it. Earlier, they would use the price left from the last sheet.
  load_asking_price(car);
  show_price();
  start_sequence(DelayNextTalkForBuyCar(car.communiCation[kLinePrice], static_cast<float>(kPriceLineDelay),
                                        static_cast<float>(_buyValue)),
                 std::string(kTalkSequence));
  // The range starts from the loaded price, not the catalogue's, so a saved lower price also
  // shifts the minimum. UserOffer later replaces both values after each offer.
  const purchase::BargainRange range = purchase::bargaining_range(_buyValue, car.firstTimePercentageValue);
  minimumCarBuyValue = range.minimum;
  diffValue = range.span;
}

// A fresh sheet: no guide path, this car's inspection prompt, empty bars, no offers yet.
void PurchaseFlow::reset_sheet() {
  GameManager& gm = manager();
  World& w = world();
  // Needs at least three splines, since the position is 2; with fewer, nothing is hidden.
  if (gm.splines.size() > kSplineHiddenOnSheet) w.set_active(gm.splines[kSplineHiddenOnSheet], false);
  // Hides every prompt before showing this car's, as one from an earlier sheet may still be
  // active.
  for (ObjectId prompt : inspectImage) w.set_active(prompt, false);
  w.set_active(car_entry(inspectImage, car_id()), true);
  empty_inspection_bars(true);
  _offerCount = 0;
  offerPending = acceptPending = false;
  // Unlocks the slider and the offer button, matching the pending flags just cleared.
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
  // This label keeps the catalogue price, while show_price writes the current price to
  // purchasePriceText1 and the buy button. After a bargain the two can differ.
  set_label(w, purchasePriceText, format_number(car.prise));
}

void PurchaseFlow::show_price() {
  set_label(world(), buyCoinsBtn, format_number(_buyValue));
  set_label(world(), purchasePriceText1, format_number(_buyValue));
}

// The buy view opens; a closed bargain offers the rewarded discount instead of bargaining.
void PurchaseFlow::show_sheet(const CarData& car) {
  World& w = world();
  // save_closed_bargain writes this flag, so a bargain closed in an earlier run still opens here
  // with the video button.
  const bool closed = w.store().get_int(car.negitionSave) == 1;
  w.set_active(negiationVideoBtn, closed);
  w.set_active(negotationBtn, !closed);
  w.set_active(buyCarThings, true);
  w.set_active(buyCarOfferThings, false);
  w.set_active(carBuyPanel, true);
  // The sheet shows the car itself turning beside its details.
  if (ModelView* preview = w.component<ModelView>(carPreview)) preview->subject = car_entry(manager().cars, car_id());
}

// The saved asking price (a closed bargain's or a discounted one), else the catalogue's, saved.
void PurchaseFlow::load_asking_price(const CarData& car) {
  SaveStore& store = world().store();
  _buyValue = car_records::price(manager(), car_id());
  store.set_int(car.carBuyPrise, _buyValue);
  store.flush();
}

// The message is taken by value because the sequence outlives the call that starts it; a reference
// to the caller's temporary string would dangle after the wait.
Sequence PurchaseFlow::DelayNextTalkForBuyCar(std::string msg, float time, float value) {
  co_await wait_real_seconds(time);
  spawn(kSellerSpeaker, msg + " " + format_number(value));
}

Sequence PurchaseFlow::delayed_line(std::string msg, double time) {
  co_await wait_real_seconds(time);
  spawn(kSellerSpeaker, msg);
}
// --- the inspection bars --------------------------------------------------------------

void PurchaseFlow::inspectcheck() { inspectionstart = true; }

void PurchaseFlow::update() { fill_inspection_bars(); }

void PurchaseFlow::fill_inspection_bars() {
  // Both bars grow by the frame's delta, so the speed does not depend on the frame rate: at 0.02 a
  // frame, an empty bar reaches 0.9 after about 45 frames. Calling inspectcheck again on full bars
  // finishes on the next update and writes the results anew.
  if (!inspectionstart) return;
  Image* first = world().component<Image>(inspectionfillimage);
  Image* second = world().component<Image>(inspectionfillimage1);
  // Leaves inspectionstart set, so the fill is tried again next frame if a bar is not there yet.
  if (!first || !second) return;
  const float dt = static_cast<float>(world().time().delta);
  first->set_fill_amount(first->fill_amount + dt);
  second->set_fill_amount(second->fill_amount + dt);
  // Testing the second bar is enough: both are emptied together and grow by the same step.
  if (second->fill_amount < kInspectionDone) return;
  // The text is written before the result lines are activated, so they do not appear with the last
  // car's findings.
  write_inspection_results(*first, *second);
  for (Image* bar : {first, second}) {
    if (GameObject* result = bar->object().child(0)) result->set_active(true);
  }
  inspectionstart = false;
}

// Each bar says what it found and what that means for the deal.
void PurchaseFlow::write_inspection_results(Image& body_bar, Image& price_bar) {
  GameManager& gm = manager();
  if (!gm.carData.valid_index(car_id())) return;
  const GameObject* car_object = world().find(car_entry(gm.cars, car_id()));
  // A car with no object or no CarDamage is reported as undented.
  const CarDamage* damage = car_object ? car_object->get_component_in_children<CarDamage>() : nullptr;
  const std::string body = inspection::body_finding(damage && damage->is_deformed());
  // Compares the current price, so an inspection after a bargain can turn "above its value" into a
  // good buy. The cast drops any fraction of the market value.
  const std::string price = inspection::price_finding(_buyValue, static_cast<int>(car_records::market_value(gm, car_id())));
  if (GameObject* result = body_bar.object().child(0)) set_label(world(), result->id(), body);
  if (GameObject* result = price_bar.object().child(0)) set_label(world(), result->id(), price);
}

void PurchaseFlow::empty_inspection_bars(bool hide_results) {
  // Cleared first, so the next update does not start filling the emptied bars again.
  inspectionstart = false;
  for (ObjectId bar : {inspectionfillimage, inspectionfillimage1}) {
    Image* image = world().component<Image>(bar);
    if (!image) continue;
    image->set_fill_amount(0.0f);
    // reset_sheet passes true and hides the old findings; inspectionoff passes false, which
    // empties the bars but leaves the result lines as they are.
    if (!hide_results) continue;
    if (GameObject* result = image->object().child(0)) result->set_active(false);
  }
}

}  // namespace dealership
