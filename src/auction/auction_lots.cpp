// The week's line-up and presenting its next car.
#include <cmath>
#include <cstdio>

#include "auction/auction_flow.h"
#include "auction/towads_auction_point.h"
#include "core/car_keys.h"
#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "garage/car_buy_check.h"
#include "garage/car_records.h"
#include "platform/anim/animator.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/world.h"
#include "platform/services/log.h"
#include "platform/store/save_store.h"
#include "platform/text_format.h"
#include "platform/ui/widgets.h"

namespace dealership {

// Weeks count from 1: with three line-ups, week 3 reads lineUps[2], while 0 and 4 give nullptr.
// The pointer leads into lineUps itself, so resizing that vector would invalidate it, even for
// Presentation, which holds it across its waits.
const std::array<int, AuctionFlow::kLots>* AuctionFlow::line_up(int week) const {
  if (week < 1 || static_cast<std::size_t>(week) > lineUps.size()) return nullptr;
  return &lineUps[static_cast<std::size_t>(week - 1)];
}

// An index outside the catalogue counts as taken, so the searches skip it. A computer bidder's
// purchase is read from the store on each call, so a sale made between two calls is seen.
bool AuctionFlow::taken(int car) const {
  const GameManager& g = gm();
  if (!g.carData.valid_index(car)) return true;
  const std::string& ai_key = g.carData.totallCarList[static_cast<std::size_t>(car)].AuctionAiCarBuy;
  return car_records::owned(g, car) || world().store().get_string(ai_key) == keys::kOwned;
}

// Gives the position in the line-up, not the catalogue index: for cars {7, 4, 9} with 7 taken it
// returns 1. It returns -1 when all are gone.
int AuctionFlow::first_free(const std::array<int, kLots>& cars) const {
  for (std::size_t k = 0; k < kLots; ++k) {
    if (!taken(cars[k])) return static_cast<int>(k);
  }
  return -1;
}

// A new auction: "weekcount" counts it; the line-up's free cars wait behind their
// gates, and the cars computer bidders took earlier are gone.
void AuctionFlow::set_up_line_up(int week) {
  // Presentation reads the week back from the store, so it must be saved here for both to use the
  // same line-up.
  world().store().set_int(keys::weekcount, week);
  const auto* cars = line_up(week);
  if (!cars) return;
  for (std::size_t k = 0; k < kLots; ++k) {
    const int car = (*cars)[k];
    world().log().info("weekCount12 " + format_number(car));
    GameObject* object = world().find(gm().cars[static_cast<std::size_t>(car)]);
    const GameObject* gate = k < auctionGates.size() ? world().find(auctionGates[k]) : nullptr;
    if (!object || taken(car)) continue;
    object->set_active(true);
    // Stopped and kinematic, the body is not pushed off its place by gravity or collisions while
    // the car waits.
    if (RigidBody* rb = object->get_component<RigidBody>()) {
      rb->stop();
      rb->set_kinematic(true);
    }
    if (gate) {
      object->set_position(gate->position());
      object->set_rotation(gate->rotation());
    }
  }
}

void AuctionFlow::AuctionStart() {
  // One car at a time: a car being presented or under the hammer is not interrupted.
  if (presenting || gm().timerstart) return;
  world().set_active(auctionBackPanel, false);
  StartTimerBar(0.0f);
}

void AuctionFlow::StartTimerBar(float) {
  // Set before the sequence starts, so another AuctionStart is turned away from here on.
  // Presentation clears it on every way out; a new exit must do the same, or no further car could
  // be presented.
  presenting = true;
  start_sequence(Presentation(), "StartTimerBar");
}

void AuctionFlow::show_start_count(float seconds) {
  char shown[16];
  // Rounds to the nearest second: 3.6 left shows 00:04, 0.4 shows 00:00.
  std::snprintf(shown, sizeof shown, "00:%02d", static_cast<int>(std::lround(seconds)));
  set_label(world(), auctioStartCount, std::string("Auction is going to start in ") + shown);
}

Sequence AuctionFlow::Presentation() {
  const auto* cars = line_up(world().store().get_int(keys::weekcount));
  // Nothing left to come: no countdown for it.
  if (!cars || first_free(*cars) < 0) {
    presenting = false;
    end_week();
    co_return;
  }
  if (!auctionBack && !auctionAlreadystart) {
    world().set_active(auctioStartCount, true);
    // Measured on the unscaled clock, so slowing or pausing game time does not stretch the
    // countdown.
    const double until = world().time().unscaled_time + startCountdown;
    while (world().time().unscaled_time < until) {
      show_start_count(static_cast<float>(until - world().time().unscaled_time));
      co_await next_frame();
    }
    world().set_active(auctioStartCount, false);
  }
  set_bid_buttons(true);
  int lot = -1;
  // Searched again after the countdown, since a car may have gone meanwhile. Each taken car passed
  // raises soldcount, so one sold earlier is counted again at the next presentation.
  for (std::size_t k = 0; k < kLots; ++k) {
    world().log().info("againstart");
    if (!taken((*cars)[k])) {
      lot = static_cast<int>(k);
      break;
    }
    world().log().info("SoldCount " + format_number(soldcount));
    ++soldcount;
  }
  if (lot < 0) {
    presenting = false;
    end_week();
    co_return;
  }
  const int car = (*cars)[static_cast<std::size_t>(lot)];
  // Decides only whether the gate's view is shown. The player can stand up or sit down during the
  // 2.5 seconds of waits below, so the stage view and sound test the seat afresh.
  const bool watching = !auctionBack && !auctionAlreadystart;
  world().log().info("CountCheck " + format_number(car));
  const ObjectId gate = static_cast<std::size_t>(lot) < auctionGates.size() ? auctionGates[static_cast<std::size_t>(lot)] : ObjectId{};
  const ObjectId gate_camera = static_cast<std::size_t>(lot) < auctionGateCameras.size()
                                   ? auctionGateCameras[static_cast<std::size_t>(lot)] : ObjectId{};
  if (Animator* a = world().component<Animator>(gate)) a->play("Gate1");
  // The gate's door (its first child) is up while the car comes through.
  if (const GameObject* g = world().find(gate); g && !g->children().empty()) world().set_active(g->children().front(), false);
  if (watching) world().set_active(gate_camera, true);
  co_await wait_real_seconds(kGateOpen);
  // Looked up after the wait, so no object pointer is held across it.
  GameObject* object = world().find(gm().cars[static_cast<std::size_t>(car)]);
  if (TowadsAuctionPoint* roll = object ? object->get_component<TowadsAuctionPoint>() : nullptr) roll->MoveToAuction();
  // Changes as the roll begins; currentBidcar follows only after the roll's wait, so the two can
  // differ in between.
  auctionTempValue = car;
  co_await wait_real_seconds(kRollOn);
  if (const GameObject* g = world().find(gate); g && !g->children().empty()) world().set_active(g->children().front(), true);
  if (!auctionBack && !auctionAlreadystart) {
    world().set_active(gate_camera, false);
    world().set_active(auctionCamera, true);
    SoundManager::cue(&SoundManager::BidStart);
  }
  currentBidcar = car;
  presenting = false;
  BidingStart(car);
}

// Every car of the line-up is gone: a player who is away finds the day closed; a
// seated one is told and leaves with AuctionOff or AuctionBack.
void AuctionFlow::end_week() {
  // The day is closed at most once per line-up: later calls only show the panel again to a seated
  // player, until begin_week clears the flag.
  if (weekOver) {
    if (!auctionBack) world().set_active(noCarAvailbleForAuctionPanel, true);
    return;
  }
  weekOver = true;
  GameManager& g = gm();
  if (auctionBack) {
    world().store().set_int(keys::DayCount, 1);
    close_auction_day();
    world().set_active(auctionPeople, false);
    g.aibid = true;
    g.timerstart = false;
  } else {
    world().set_active(noCarLeaveBtn, true);
    world().set_active(noCarAvailbleForAuctionPanel, true);
  }
}

}  // namespace dealership
