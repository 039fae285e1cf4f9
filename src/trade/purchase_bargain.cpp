// Bargaining over the slider (the offers, the seller's counters and the close of the
// bargain) and the rewarded discount.
#include <algorithm>
#include <cmath>

#include "core/game_manager.h"
#include "core/money.h"
#include "garage/car_records.h"
#include "platform/scene/world.h"
#include "platform/services/adverts.h"
#include "platform/store/save_store.h"
#include "platform/ui/widgets.h"
#include "trade/purchase_flow.h"
#include "trade/purchase_math.h"

namespace dealership {
namespace {

constexpr std::string_view kOfferSetSequence = "OfferSet";
constexpr std::string_view kAcceptSequence = "AcceptOffer";

constexpr std::string_view kFinalOfferAsk = "Let me think… how about ";
constexpr std::string_view kFinalOfferLine = "Alright is my final offer.";
constexpr std::string_view kCloseDealLine = "Sounds fair. Let’s close the deal.";

constexpr int kLineCounter = 4, kLineOffer = 5, kLineAccept = 7;

}  // namespace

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

  const int offer = money::whole_coins(_totallTempValue);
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
  show_price();
  // The deal is closed in the save from this moment, not after the wait: a restart inside
  // it would otherwise reopen the bargaining from the accepted price, lower at each quit.
  save_closed_bargain(car, offer);
}

void PurchaseFlow::counter_offer(const CarData& car, int offer) {
  diffValue = static_cast<float>(_buyValue - minimumCarBuyValue);
  const float counter = static_cast<float>(_buyValue);
  const bool final_offer = _offerCount >= kMaxOffers - 1;
  if (!final_offer) {
    spawn(kPlayerSpeaker, car.communiCation[kLineOffer] + format_number(offer));
    start_sequence(DelayNextTalkForBuyCar(car.communiCation[kLineCounter], static_cast<float>(kCounterLineDelay),
                                          counter),
                   std::string(kTalkSequence));
  } else {
    spawn(kPlayerSpeaker, std::string(kFinalOfferAsk) + format_number(offer));
    start_sequence(
        DelayNextTalkForBuyCar(std::string(kFinalOfferLine), static_cast<float>(kCounterLineDelay), counter),
        std::string(kTalkSequence));
  }
  offerPending = true;
  lock_offer(true);
  start_sequence(OfferSet(), std::string(kOfferSetSequence));
  show_price();
  // A counter price is not saved: kept across restarts it would give three fresh offers
  // from an ever lower price. Only the closed bargain's price is stored.
  if (final_offer) {
    start_sequence(delayed_line(std::string(kCloseDealLine), kCounterLineDelay), std::string(kTalkSequence));
    close_bargaining();
  }
  ++_offerCount;
}

void PurchaseFlow::close_bargaining() {
  const CarData& car = manager().car(car_id());
  world().set_active(negotationBtn, false);
  world().set_active(negiationVideoBtn, true);
  world().set_active(buyCarOfferThings, false);
  world().set_active(buyCarThings, true);
  save_closed_bargain(car, _buyValue);
}

// The closed flag and the agreed price go into the save together.
void PurchaseFlow::save_closed_bargain(const CarData& car, int price) {
  SaveStore& store = world().store();
  store.set_int(car.negitionSave, 1);
  store.set_int(car.carBuyPrise, price);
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

void PurchaseFlow::BackToOfferPanel() { show_price(); }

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
  // Not while an accepted offer is being closed: the closing would put the undiscounted price back.
  if (acceptPending || store.get_int(car.negitionSave) != 1 || store.get_int(video_discount_key(car)) == 1) return;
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
  const int price = on_sheet ? _buyValue : car_records::price(gm, id);
  const int cut = purchase::video_discount(price, car.videoNegotiationValue);
  if (on_sheet) {
    _buyValue = cut;
    show_price();
  }
  store.set_int(car.carBuyPrise, cut);
  store.set_int(video_discount_key(car), 1);
  store.flush();
}

}  // namespace dealership
