// One lot: opening it, the player's and the computer bidders' bids, and closing it.
#include <cstdint>

#include "auction/aibiding.h"
#include "auction/auction_flow.h"
#include "auction/towads_auction_point.h"
#include "core/car_data.h"
#include "core/car_keys.h"
#include "core/car_lists.h"
#include "core/game_manager.h"
#include "core/money.h"
#include "core/sound_manager.h"
#include "garage/car_buy_check.h"
#include "garage/confirmation.h"
#include "garage/driving_flow.h"
#include "platform/anim/animator.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/world.h"
#include "platform/services/log.h"
#include "platform/services/random.h"
#include "platform/store/save_store.h"
#include "platform/text_format.h"
#include "platform/ui/widgets.h"
#include "workshop/car_customization_ui.h"

namespace dealership {

namespace {
constexpr Vec4 kSelectedBid{1.0f, 0.78f, 0.25f, 1};   // the button of the player's last bid
constexpr Vec4 kOtherBid{1, 1, 1, 1};
// BidButton writes this text into the lot's name label and CloseLot compares against it to see who
// won, so no computer bidder's object may carry the same name.
constexpr std::string_view kPlayer = "Player";
}  // namespace

// Null when auctionTempValue is not a valid car index, so each caller tests the result before
// using it.
CarData* AuctionFlow::lot_car() {
  return gm().carData.valid_index(auctionTempValue) ? &gm().car(auctionTempValue) : nullptr;
}

// Opens lot `a`, or refreshes its panel when the player returns to it. The name label is reached
// through auctionTempValue rather than `a`, so both must already mean the same car when this is
// called.
void AuctionFlow::BidingStart(int a) {
  GameManager& g = gm();
  if (!g.carData.valid_index(a)) return;
  // One computer-bid sequence a lot, also when the player comes back to it.
  if (!sequence_running("AICallforBid")) start_sequence(AICallforBid(), "AICallforBid");
  if (!auctionBack) world().set_active(auctionBidingPanel, true);
  if (g.aibid) return;
  const CarData& car = g.car(a);
  // Resuming needs both the same car and a timer still running. This has to be read before
  // timerstart is set at the end, or each call would look like a resumed lot.
  const bool resumed = lot_opened_for_ == a && g.timerstart;
  if (!resumed) {
    // A new lot opens at its own price, with no bidder named yet.
    lot_opened_for_ = a;
    player_bid_ = false;
    startBidValue = car.prise;
    set_lot_label({});
  }
  const int base = resumed ? startBidValue : car.prise;
  // The limit at which computer bidders stop. With a base of 10,000 and a percentage of 50 it
  // would be 15,000; multiplying before dividing keeps the integer division from dropping the
  // percentage to zero. A resumed lot uses the current bid as its base, so its limit is worked out
  // anew from there.
  bidStartPercentageValue = base + base * kLimitPercent / 100;
  set_label(world(), auctionCarNameText, car.carName);
  set_label(world(), AuctionOriginalValueText, format_number(car.prise) + " $");
  set_label(world(), AuctionbidValueText,
            resumed && startBidValue != car.prise ? format_number(startBidValue) : format_number(car.prise) + " $");
  // Stops at the shorter of the two lists; the amount is written on each button's first child, and
  // a button without children is passed over.
  for (std::size_t k = 0; k < auctionBidButton.size() && k < car.bidPrice.size(); ++k) {
    if (const GameObject* b = world().find(auctionBidButton[k]); b && !b->children().empty()) {
      set_label(world(), b->children().front(), "$" + format_number(car.bidPrice[k]));
    }
  }
  if (!resumed) show_selected(-1);
  g.aibid = false;
  g.timerstart = true;
}

// Takes the player's raise from button `k`. Nothing changes when no lot is running, the index is
// out of range or the coins fall short, so the leading bidder and the price stay as they were.
void AuctionFlow::BidButton(int k) {
  GameManager& g = gm();
  CarData* car = lot_car();
  if (!car || !g.timerstart || g.aibid || k < 0 || static_cast<std::size_t>(k) >= car->bidPrice.size()) return;
  // Summed in 64 bits so a high bid plus its raise cannot wrap and slip under the coin check. At a
  // bid of 12,000 a raise of 500 needs 12,500 coins, not just 500.
  const std::int64_t raised = std::int64_t{startBidValue} + car->bidPrice[static_cast<std::size_t>(k)];
  // The coins must cover the bid the player would owe, so a win never leaves a debt.
  if (world().store().get_int(keys::Coins) < raised) {
    world().log().info("NotEnopughcasg");
    if (CarCustomizationUI::instance) CarCustomizationUI::instance->ShowNotEnoughCoins();
    return;
  }
  BIDIncrease(car->bidPrice[static_cast<std::size_t>(k)]);
  player_bid_ = true;
  SoundManager::cue(&SoundManager::PlayerBidSound);
  show_selected(k);
  if (Slider* bar = world().component<Slider>(g.fillSlider)) bar->set_value_silently(0.0f);
  set_lot_label(std::string(kPlayer));
  if (const DrivingFlow* driving = g.flow<DrivingFlow>()) {
    if (Animator* a = world().component<Animator>(driving->carEnterExit)) a->play("Sitting Fist Pump");
  }
}

// Shared by both sides to raise the price and show it. It does not test the limit, so a player's
// raise may pass it, which ends the computer bidding at its next turn.
void AuctionFlow::BIDIncrease(int a) {
  startBidValue = money::add(startBidValue, a);
  set_label(world(), AuctionbidValueText, format_number(startBidValue));
  world().log().info("BidINcreaseValue1 " + format_number(a));
  world().log().info("BidINcreaseValue2 " + format_number(startBidValue));
}

// Waits a random time, places one computer bid and repeats until a stop condition holds. The
// conditions are tested after the wait because the player may have bid or the lot may have ended
// meanwhile.
Sequence AuctionFlow::AICallforBid() {
  GameManager& g = gm();
  for (;;) {
    co_await wait_seconds(world().random().range(bidWaitMin, bidWaitMax));
    // Computer bidders stop at the limit: the bid that crosses it is their last.
    if (startBidValue >= bidStartPercentageValue || g.aibid || !g.timerstart || acutionAi.empty()) co_return;
    if (Slider* bar = world().component<Slider>(g.fillSlider)) bar->set_value_silently(0.0f);
    world().log().info("AiCall");
    const int pick = world().random().range(0, static_cast<int>(acutionAi.size()));
    GameObject* bidder = world().find(acutionAi[static_cast<std::size_t>(pick)]);
    Aibiding* ai = bidder ? bidder->get_component<Aibiding>() : nullptr;
    if (!ai) co_return;
    ai->set_enabled(false);   // a bidder still cheering bids again from the start
    ai->set_enabled(true);
    set_lot_label(bidder->name);
    // Read only after the component was enabled again, since its on_enable draws the amount for
    // this bid.
    BIDIncrease(ai->bidAmount);
    g.timerstart = true;
  }
}

// Shows only the label that carNameAmount selects and writes the leading bidder's name there. That
// text is also the record CloseLot reads, and an empty name means nobody has bid yet.
void AuctionFlow::set_lot_label(const std::string& name) {
  const CarData* car = lot_car();
  if (!car || car->carNameAmount < 0 || static_cast<std::size_t>(car->carNameAmount) >= nameText.size()) return;
  for (std::size_t i = 0; i < nameText.size(); ++i) {
    world().set_active(nameText[i], i == static_cast<std::size_t>(car->carNameAmount));
  }
  set_label(world(), nameText[static_cast<std::size_t>(car->carNameAmount)], name);
}

void AuctionFlow::set_bid_buttons(bool interactable) {
  for (ObjectId id : auctionBidButton) {
    if (Button* b = world().component<Button>(id)) b->interactable = interactable;
  }
}

// Highlights button `k` and resets the others; -1 matches no button and so clears the highlight.
void AuctionFlow::show_selected(int k) {
  for (std::size_t i = 0; i < auctionBidButton.size(); ++i) {
    if (Image* look = world().component<Image>(auctionBidButton[i])) {
      look->color = static_cast<int>(i) == k ? kSelectedBid : kOtherBid;
    }
  }
}

// Ends the lot and hands the car over. The bidding sequence is stopped first so no late computer
// bid can change the price or the leader while the winner is settled. A lot without any bid goes
// to a computer bidder too.
void AuctionFlow::CloseLot() {
  GameManager& g = gm();
  stop_sequence("AICallforBid");
  set_bid_buttons(false);
  g.timerstart = false;
  const CarData* car = lot_car();
  // A negative carNameAmount turns into a huge unsigned value in the cast, so this one comparison
  // rejects it as well.
  const Text* label = car && static_cast<std::size_t>(car->carNameAmount) < nameText.size()
                          ? world().component<Text>(nameText[static_cast<std::size_t>(car->carNameAmount)])
                          : nullptr;
  if (label && label->text == kPlayer) {
    // The coins are read again because BidButton checked them only at the moment of the bid.
    if (world().store().get_int(keys::Coins) >= startBidValue) {
      SoundManager::cue(&SoundManager::PlayerBoghtacar);
      AuctionBuyCar();
    } else {
      world().log().warning("The winning bid of " + format_number(startBidValue) +
                            " is more than the coins: the car goes to the next bidder");
      if (CarCustomizationUI::instance) CarCustomizationUI::instance->ShowNotEnoughCoins();
      give_to_computer(auctionTempValue);
    }
  } else if (car) {
    give_to_computer(auctionTempValue);
  }
  world().set_active(auctionBidingPanel, false);
  clear_lot_texts();
  // Forgetting the lot makes the next BidingStart open afresh at the car's own price, even for the
  // same car.
  lot_opened_for_ = -1;
  if (auctionBack) {
    StartTimerBar(0.0f);
  } else {
    world().set_active(auctionBackPanel, true);
  }
}

void AuctionFlow::clear_lot_texts() {
  set_label(world(), AuctionOriginalValueText, "");
  set_label(world(), AuctionbidValueText, "");
}

// The car's seller sold it at the auction: they and their buy point leave the town, as
// after a purchase from them.
void AuctionFlow::seller_leaves(int car) {
  const GameManager& g = gm();
  for (const auto* list : {&g.buyer, &g.carBuyPoints, &g.buyerQuestionMarkArrow}) {
    world().set_active(car_entry(*list, car), false);
  }
}

// A computer bidder's car leaves the hall for good.
void AuctionFlow::give_to_computer(int car) {
  GameManager& g = gm();
  if (!g.carData.valid_index(car)) return;
  seller_leaves(car);
  world().store().set_string(g.car(car).AuctionAiCarBuy, keys::kOwned);
  world().store().flush();
  if (CarBuyCheck* check = world().component<CarBuyCheck>(g.cars[static_cast<std::size_t>(car)])) {
    check->isInAuction = false;
    check->object().set_active(false);
  }
}

// Records the player's purchase at the winning bid, takes the coins, then moves the car to its
// waiting place. Ownership and payment do not depend on the move: without a marker or waiting
// point the car is still bought but stays where it is.
void AuctionFlow::AuctionBuyCar() {
  GameManager& g = gm();
  CarData* car = lot_car();
  if (!car || taken(auctionTempValue)) return;   // a car already gone is never paid for
  const int bid = startBidValue;
  car->markeatValue = static_cast<float>(bid);
  SaveStore& store = world().store();
  store.set_string(car->saveCarBuy, keys::kOwned);
  seller_leaves(auctionTempValue);
  if (const GameObject* won = world().find(g.cars[static_cast<std::size_t>(auctionTempValue)])) {
    store.set_int(keys::auction_won(won->name), 1);
  }
  store.set_int(car->carBuyPrise, bid);
  money::add_coins(store, -std::int64_t{bid});
  g.UpdateAmount(0);
  GameObject* object = world().find(g.cars[static_cast<std::size_t>(auctionTempValue)]);
  const TowadsAuctionPoint* marker = object ? object->get_component<TowadsAuctionPoint>() : nullptr;
  const GameObject* wait = marker && static_cast<std::size_t>(marker->id) < afterAuctionPoint.size()
                               ? world().find(afterAuctionPoint[static_cast<std::size_t>(marker->id)])
                               : nullptr;
  if (object && wait) {
    if (RigidBody* rb = object->get_component<RigidBody>()) {
      // The body is moved and stopped before it becomes dynamic, so it starts at the waiting place
      // without speed left from before.
      rb->teleport(wait->position(), wait->rotation());
      rb->stop();
      rb->set_kinematic(false);
    } else {
      object->set_position(wait->position());
      object->set_rotation(wait->rotation());
    }
    if (CarBuyCheck* check = object->get_component<CarBuyCheck>()) {
      // The won car stays flagged as being in the auction, unlike one given to a computer bidder,
      // and its waiting pose is saved with it.
      check->isInAuction = true;
      check->SavePose(wait->position(), wait->euler_angles());
    }
  }
  Confirmation::tell(world(), "You won the " + car->carName + " for " + format_number(bid) +
                                  " coins. It waits beside the hall: touch it to take it home.");
}

}  // namespace dealership
