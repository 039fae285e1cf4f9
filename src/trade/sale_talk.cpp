// The sale conversation: opening lines, the customer's offers and the bargaining.
#include <cmath>

#include "core/game_manager.h"
#include "core/money.h"
#include "platform/scene/world.h"
#include "platform/services/log.h"
#include "platform/services/random.h"
#include "platform/text_format.h"
#include "platform/ui/widgets.h"
#include "trade/auto_scroll.h"
#include "trade/purchaser_ai.h"
#include "trade/sale_flow.h"
#include "trade/sale_math.h"
#include "trade/sale_ui.h"

namespace dealership {
namespace {

constexpr double kSecondLine = 0.2;   // real seconds
constexpr double kAnswer = 1.0;
using sale_ui::kSliderTop;
constexpr const char* kTooLow = "That\u2019s a bit low. I can come down to";
constexpr const char* kFinalOffer = "This is my final offer. I'm not willing to pay more than this.";
constexpr const char* kMeetMiddle = "Alright, how about Let\u2019s meet in the middle.";

}  // namespace

// Builds no wait of its own: it hands the sequence of say_as back, with the customer as the
// speaker.
Sequence SaleFlow::DelayNextTalkForsaleCar(std::string msg, double time) {
  return say_as(kCustomerSpeaker, std::move(msg), time);
}

// Takes its arguments by value because they must outlive the wait. The feed is looked up after it,
// so a feed that is gone by then drops the line quietly.
Sequence SaleFlow::say_as(ChatSpeaker who, std::string msg, double time) {
  co_await wait_real_seconds(time);
  if (AutoScroll* feed = world().component<AutoScroll>(scollerScript1)) feed->say(who, msg);
}

// Each call starts a sequence of its own and returns at once. Lines queued with the same delay, as
// in TalkToCustomer, are told apart only by the order in which they were started.
void SaleFlow::say_later(const std::string& msg, double time) {
  start_sequence(DelayNextTalkForsaleCar(msg, time), "DelayNextTalkForsaleCar");
}

void SaleFlow::say_later(const ChatSpeaker& who, const std::string& msg, double time) {
  start_sequence(say_as(who, msg, time), "DelayNextTalkForsaleCar");
}

// The number becomes text now, not when the line is spoken, so a later change of Npcoffer does not
// alter a line already queued.
void SaleFlow::say_later(const std::string& msg, double time, float value) {
  say_later(msg + " " + format_number(value), time);
}

// Picks a random entry and returns its index, or -1 when the table cannot be used. Callers
// subscript with the result after testing only for a negative, so the upper bound given to range
// must stay exclusive.
int SaleFlow::draw(int table) {
  World& w = world();
  if (table < 0 || static_cast<std::size_t>(table) >= npcPercentageValue.size() ||
      npcPercentageValue[static_cast<std::size_t>(table)].saleBuyerOfferPercentage.empty()) {
    w.log().warning("offer table " + format_number(table) + " is missing or empty");
    return -1;
  }
  const auto& entries = npcPercentageValue[static_cast<std::size_t>(table)].saleBuyerOfferPercentage;
  const int index = w.random().range(0, static_cast<int>(entries.size()));
  w.log().info("randomValueCheck " + format_number(index));
  return index;
}

// Here `percent` is the number of an offer table; the percentage itself is the entry drawn from
// it. With a market value of 1000 and an entry of -25, the offer is 1000 - 250 = 750. An unusable
// table or car gives 0.
int SaleFlow::NPCFirstOffer(int percent) {
  GameManager& gm = manager();
  const int index = draw(percent);
  const int car = talk_open() ? saleTalkCar : gm._putSaleIndex;
  if (index < 0 || !gm.carData.valid_index(car)) return 0;
  const float p = npcPercentageValue[static_cast<std::size_t>(percent)].saleBuyerOfferPercentage[static_cast<std::size_t>(index)];
  return sale::first_offer(gm.car(car).markeatValue, p);
}

// Raises from the offer stored when the bargain panel opened, not from the price the player named.
// With a market value of 800, an entry of 25 and a stored offer of 600, the answer is 200 + 600 =
// 800. If nothing can be drawn, the stored offer stands.
int SaleFlow::NPCotherOffer(int percent) {
  GameManager& gm = manager();
  const int index = draw(percent);
  const int car = talk_open() ? saleTalkCar : gm._putSaleIndex;
  if (index < 0 || !gm.carData.valid_index(car)) return static_cast<int>(sallerOtherValuel);
  const float p = npcPercentageValue[static_cast<std::size_t>(percent)].saleBuyerOfferPercentage[static_cast<std::size_t>(index)];
  return sale::raised_offer(gm.car(car).markeatValue, p, sallerOtherValuel);
}

void SaleFlow::show_bargain(bool shown) { world().set_active(saleBarginBtn, shown); }

// The player addresses the waiting customer: the conversation opens on its car, the
// customer names a first offer and bargaining is offered while it is below the price.
void SaleFlow::TalkToCustomer() {
  if (talk_open()) return;
  const int car = customerTalkid;
  if (!can_talk_about(car)) return;
  // Set before the first offer is drawn, since NPCFirstOffer takes its car from here while a talk
  // is open and from _putSaleIndex otherwise.
  saleTalkCar = car;
  show_talk_panel();
  start_feed();
  say_later(kPlayerSpeaker, carSaleBarnaningText[1], kSecondLine);
  const int asking = asking_price(car);
  say_later(kPlayerSpeaker, carSaleBarnaningText[2] + " " + format_number(static_cast<float>(asking)), kAnswer);
  Npcoffer = static_cast<float>(NPCFirstOffer(kFirstOfferTable));
  // An offer equal to the asking price already counts as agreement. At an asking price of 1000, an
  // offer of 900 is spoken with its figure and leaves bargaining open.
  if (Npcoffer >= static_cast<float>(asking)) {
    say_later(carSaleBarnaningText[4], kAnswer);
    show_bargain(false);
  } else {
    say_later(carSaleBarnaningText[3], kAnswer, Npcoffer);
    show_bargain(true);
  }
}

// Gathers the conditions for a talk before any state changes: a valid car, a purchaser for it who
// is ready to talk and not on the way back, and enough sale lines.
bool SaleFlow::can_talk_about(int car) {
  World& w = world();
  bool waiting = false;
  for (const PurchaserAI* ai : w.find_components<PurchaserAI>()) waiting |= ai->id == car && ai->talk && !ai->_back;
  if (!manager().carData.valid_index(car) || !waiting) {
    w.log().warning("TalkToCustomer: no customer is waiting");
    return false;
  }
  // The talk reads the lines by fixed subscripts up to 4 without further checks, so kSaleLines has
  // to cover the highest one used.
  if (carSaleBarnaningText.size() < static_cast<std::size_t>(kSaleLines)) {
    w.log().warning("TalkToCustomer: the sale lines are missing");
    return false;
  }
  return true;
}

void SaleFlow::show_talk_panel() {
  World& w = world();
  w.set_active(talkCustomerBtn, false);
  w.set_active(saleTalkPanel, true);
  w.set_active(saleBarginPanel, false);
  w.set_active(sellCarBtn, true);
  w.set_active(refuseCarBtn, true);
}

// Each talk starts a fresh feed: its sides count from its own first line.
void SaleFlow::start_feed() {
  AutoScroll* feed = world().component<AutoScroll>(scollerScript1);
  if (!feed) return;
  feed->Refuse();
  feed->messageIndex = 0;
  // Spoken at once, ahead of the delayed lines that TalkToCustomer queues next.
  feed->say(kCustomerSpeaker, carSaleBarnaningText[0]);
}

// Freezes the two figures the slider works from: the customer's offer in sallerOtherValuel and its
// distance to the asking price in sallerBarginValue. An offer of 900 against 1000 stores 900 and
// 100.
void SaleFlow::SallerBarginToBuyer() {
  World& w = world();
  if (!talk_open()) return;
  sallerOtherValuel = Npcoffer;
  set_label(w, expectedProfitText1, "+" + format_number(0));
  sallerBarginValue = std::fabs(Npcoffer - static_cast<float>(asking_price(saleTalkCar)));
  set_label(w, NpcoriginValuetext, format_number(Npcoffer));
  set_label(w, sallerOffetText, format_number(asking_price(saleTalkCar)));
  // At the top, NegotiationStartbuySaller would name the bare offer and make it the asking price,
  // so placing the slider here has to stay silent.
  if (Slider* slider = w.component<Slider>(negotiateNPcBargin)) slider->set_value_silently(kSliderTop);
  set_label(w, successRateforSaleText, format_number(static_cast<int>(kSliderTop)) + " %");
  set_label(w, npcOfferText, format_number(Npcoffer));
  // While a price is being named, Npcoffer is the player's own figure: no selling.
  w.set_active(sellCarBtn, false);
  w.set_active(saleBarginPanel, true);
}

// Turns the slider position into a named price. With a stored offer of 900 and a gap of 100,
// position 75 adds 25 and names 925. Each run starts from the stored figures, so repeated moves do
// not add up, even though the asking price changes below.
void SaleFlow::NegotiationStartbuySaller() {
  World& w = world();
  if (!talk_open()) return;
  const Slider* slider = w.component<Slider>(negotiateNPcBargin);
  // A missing slider counts as the top position, which adds nothing to the offer.
  const float at = slider ? slider->value() : kSliderTop;
  const int extra = sale::named_extra(at, sallerBarginValue);
  sallernegutationProfitValue = static_cast<float>(extra);
  set_label(w, expectedProfitText1, "+" + format_number(extra));
  const int named = money::add(money::whole_coins(sallerOtherValuel), extra);
  Npcoffer = static_cast<float>(named);
  set_asking_price(saleTalkCar, named);
  set_label(w, npcOfferText, format_number(Npcoffer));
  // The label rounds the position down, while named_extra rounds down the rest: at 70.5 the label
  // reads 70 % and the share used is 29 %.
  set_label(w, successRateforSaleText, format_number(static_cast<int>(std::floor(at))) + " %");
}

void SaleFlow::PutSallerOtherValue() {
  World& w = world();
  if (!talk_open()) return;
  w.set_active(saleBarginPanel, false);
  // Must come before the next draw: until then Npcoffer still holds the price the player named,
  // which this line quotes.
  say_later(kTooLow, kAnswer, Npcoffer);
  Npcoffer = static_cast<float>(NPCotherOffer(kRaiseTable));
  // Tested first, so once the count is reached the customer gives the final offer even when it
  // meets the asking price. The two other branches count a round.
  if (cout >= kFinalAfter) {
    say_later(kFinalOffer, kAnswer, Npcoffer);
    show_bargain(false);
  } else if (Npcoffer >= static_cast<float>(asking_price(saleTalkCar))) {
    say_later(carSaleBarnaningText[4], kAnswer);
    show_bargain(false);
    ++cout;
  } else {
    say_later(kMeetMiddle, kAnswer, Npcoffer);
    show_bargain(true);
    ++cout;
  }
  // Npcoffer is the customer's answer again: selling is offered again.
  w.set_active(sellCarBtn, true);
}

void SaleFlow::CloseBargain() {
  if (!talk_open()) return;
  // Leaving the panel unproposed takes back the named price.
  Npcoffer = sallerOtherValuel;
  world().set_active(saleBarginPanel, false);
  world().set_active(sellCarBtn, true);
}

// Clearing saleTalkCar ends the talk for the handlers that test talk_open. customerTalkid stays,
// so while it names a customer the talk button returns.
void SaleFlow::CloseSaleTalk() {
  World& w = world();
  saleTalkCar = -1;
  for (ObjectId id : {saleTalkPanel, saleBarginPanel, saleBarginBtn, sellCarBtn, refuseCarBtn}) w.set_active(id, false);
  if (customerTalkid >= 0) w.set_active(talkCustomerBtn, true);
}

void SaleFlow::RefuseCarBuyFroCustomer() {
  World& w = world();
  if (!talk_open()) return;
  // Copied because CloseSaleTalk resets saleTalkCar to -1 before the customers of this car are
  // sent home.
  const int car = saleTalkCar;
  for (PurchaserAI* ai : w.find_components<PurchaserAI>()) {
    if (ai->id != car) continue;
    w.log().info("Customerid " + format_number(ai->id) + " putsaleindex " + format_number(car));
  }
  CloseSaleTalk();
  send_customers_home(car);
  CustomerSpawn();
}

}  // namespace dealership
