// Taking the seat, standing up and leaving the hall.
#include <cstdint>

#include "auction/auction_flow.h"
#include "auction/hall_hours.h"
#include "core/car_keys.h"
#include "core/game_manager.h"
#include "core/money.h"
#include "core/sound_manager.h"
#include "core/ui_sample.h"
#include "garage/driving_flow.h"
#include "garage/tow_flow.h"
#include "platform/anim/animator.h"
#include "platform/packages/character/third_person_character.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/world.h"
#include "platform/services/log.h"
#include "platform/store/save_store.h"
#include "platform/ui/widgets.h"
#include "workshop/car_customization_ui.h"

namespace dealership {

namespace {

GameObject* seated_character(const GameManager& gm) {
  const DrivingFlow* driving = gm.flow<DrivingFlow>();
  return driving ? gm.world().find(driving->carEnterExit) : nullptr;
}

// Moves the character and its body at once, standing still.
void place_character(GameObject& who, const GameObject& at) {
  if (RigidBody* rb = who.get_component<RigidBody>()) {
    rb->teleport(at.position(), at.rotation());
    rb->stop();
  } else {
    who.set_position(at.position());
    who.set_rotation(at.rotation());
  }
}

void set_fade(const GameManager& gm, bool shown) {
  if (const TowFlow* tow = gm.flow<TowFlow>()) gm.world().set_active(tow->fadeInImage, shown);
}

}  // namespace

GameManager& AuctionFlow::gm() const { return GameManager::of(*this); }

bool AuctionFlow::returning() const { return auctionAlreadystart && auctionBack && !weekOver; }

bool AuctionFlow::seat_offered() const {
  if (!auctionBack) return false;
  if (returning()) return true;
  if (!hall_hours::hall_open(gm())) return false;
  const auto* cars = line_up(world().store().get_int(keys::weekcount) + 1);
  return cars && first_free(*cars) >= 0;
}

void AuctionFlow::ChairSit() {
  if (!auctionBack) return;   // already seated
  if (!returning() && !hall_hours::hall_open(gm())) {
    world().log().info("The auction hall is closed");
    return;
  }
  if (world().store().get_int(keys::Coins) < auctionStartAmount) {
    if (CarCustomizationUI::instance) CarCustomizationUI::instance->ShowNotEnoughCoins();
    return;
  }
  if (!seat_offered()) return refuse_seat_without_car();
  if (!returning()) begin_week();
  auctionBack = false;
  // Seated, the day's countdown box goes and the day clock no longer runs the window's
  // countdown; the day itself closes through AuctionOff or at the window's end.
  if (UISample* day = UISample::_instance) day->seated_in_hall();
  world().set_active(gm().miniMap, false);
  world().set_active(auctionPeople, true);
  world().set_active(auctionSitPanel, false);
  charge_fee();
  sit_down();
  start_sequence(SeatFade(), "SeatFade");
}

// A new auction: the next line-up, counted from its first look.
void AuctionFlow::begin_week() {
  set_up_line_up(world().store().get_int(keys::weekcount) + 1);
  weekOver = false;
  soldcount = 0;
  auctionAlreadystart = false;
}

// Nothing to present: the player is told so, stays standing and pays nothing.
void AuctionFlow::refuse_seat_without_car() {
  world().set_active(auctionSitPanel, false);
  world().set_active(noCarLeaveBtn, false);
  world().set_active(noCarAvailbleForAuctionPanel, true);
}

void AuctionFlow::charge_fee() {
  money::add_coins(world().store(), -std::int64_t{auctionStartAmount});
  gm().UpdateAmount(0);
}

void AuctionFlow::sit_down() {
  GameManager& g = gm();
  set_fade(g, true);
  if (g.controls.size() > 1) world().set_active(g.controls[1], false);
  if (GameObject* who = seated_character(g)) {
    if (RigidBody* rb = who->get_component<RigidBody>()) rb->set_kinematic(true);
    if (ThirdPersonCharacter* walker = who->get_component<ThirdPersonCharacter>()) walker->set_enabled(false);
    if (const GameObject* seat = world().find(playerSitPointInAuction)) {
      place_character(*who, *seat);
      // The view turns to the stage: the walking camera rig faces where the seat does.
      if (const DrivingFlow* driving = g.flow<DrivingFlow>()) {
        if (auto* rig = world().component<CharacterCameraRig>(driving->playerCamera1)) rig->yaw = seat->euler_angles().y;
      }
    }
    if (Animator* a = who->get_component<Animator>()) {
      a->set_bool("Sit", true);
      a->play("Sitting Idle");
    }
  }
  world().set_active(auctionCamera, true);
  world().set_active(playerCamera, false);
}

Sequence AuctionFlow::SeatFade() {
  co_await wait_seconds(kSeatFade);
  set_fade(gm(), false);
  if (auctionBack) co_return;   // stood up again meanwhile
  // Back in the seat: the open lot goes on with the player; else the next car comes.
  if (auctionAlreadystart && gm().timerstart && !gm().aibid && currentBidcar >= 0) {
    BidingStart(currentBidcar);
  } else if (!presenting) {
    AuctionStart();
  } else {
    world().set_active(auctioStartCount, false);
  }
}

void AuctionFlow::stand_up() {
  GameManager& g = gm();
  world().set_active(g.miniMap, true);
  world().set_active(auctionBidingPanel, false);
  world().set_active(auctionBackPanel, false);
  set_fade(g, true);
  if (Slider* bar = world().component<Slider>(g.fillSlider)) bar->set_value_silently(0.0f);
  world().set_active(auctionCamera, false);
  // Standing up while a gate opens: its view goes too, or it would hold the window.
  for (ObjectId gate_view : auctionGateCameras) world().set_active(gate_view, false);
  world().set_active(playerCamera, true);
  if (GameObject* who = seated_character(g)) {
    if (RigidBody* rb = who->get_component<RigidBody>()) rb->set_kinematic(false);
    if (ThirdPersonCharacter* walker = who->get_component<ThirdPersonCharacter>()) walker->set_enabled(true);
    if (const GameObject* out = world().find(playerPositionAfterAuction)) place_character(*who, *out);
    if (Animator* a = who->get_component<Animator>()) a->set_bool("Sit", false);
  }
  start_sequence(StandFade(), "StandFade");
}

Sequence AuctionFlow::StandFade() {
  co_await wait_seconds(kStandFade);
  GameManager& g = gm();
  if (!auctionBack) co_return;   // seated again meanwhile
  if (g.controls.size() > 1) world().set_active(g.controls[1], true);
  set_fade(g, false);
}

void AuctionFlow::AuctionBack() {
  if (auctionBack) return;   // not seated
  auctionBack = true;
  auctionAlreadystart = true;
  SoundManager::cue(&SoundManager::BTNClick);
  stand_up();
}

void AuctionFlow::AuctionOff() {
  world().store().set_int(keys::DayCount, 1);
  close_auction_day();
  auctionBack = true;
  gm().aibid = false;
  world().set_active(auctionPeople, false);
  world().set_active(noCarAvailbleForAuctionPanel, false);
  stand_up();
}

// The day's auction is over: the day clock closes it (the hall's label goes, the week
// countdown starts again), the one operation for every way an auction day ends.
void AuctionFlow::close_auction_day() {
  if (UISample* day = UISample::_instance) day->AuctionOff();
}

}  // namespace dealership
