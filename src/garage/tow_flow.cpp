#include "garage/tow_flow.h"

#include <cstdint>

#include "core/car_keys.h"
#include "core/game_manager.h"
#include "core/money.h"
#include "core/play_modes.h"
#include "garage/car_buy_check.h"
#include "garage/car_put_sale_id.h"
#include "garage/car_records.h"
#include "garage/driving_flow.h"
#include "garage/player_actions.h"
#include "garage/slots.h"
#include "garage/two_car.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/world.h"
#include "platform/services/log.h"
#include "platform/store/save_store.h"
#include "platform/ui/widgets.h"
#include "workshop/car_customization_ui.h"

namespace dealership {

GameManager& TowFlow::gm() { return GameManager::of(*this); }

// --- paying --------------------------------------------------------------------------------

void TowFlow::TwOCar() {
  if (pay_for_tow()) start_sequence(FadeInOFFTime(towedCarId), "FadeInOFFTime");
}

void TowFlow::TwOCarDirect() {
  if (pay_for_tow()) start_sequence(FadeInOFFTime1(towedCarId), "FadeInOFFTime1");
}

bool TowFlow::pay_for_tow() {
  if (!can_pay()) return false;
  const int car = gm().carEnterId;
  const bool owned = car_records::owned(gm(), car);
  // Charged only for an owned car that has somewhere to go.
  if (!owned || slots::for_car(gm(), car) < 0) {
    close_confirmations();
    world().set_active(gm().noSlotAvailbePanel, true);
    return false;
  }
  // A second press while a tow runs, or a tow while the player is in a car, neither charges
  // nor starts one; the player is told why rather than left before a panel that did nothing.
  if (const player_actions::Taken taken = player_actions::take(gm(), player_actions::Action::tow); !taken) {
    refuse(taken.why);
    return false;
  }
  close_confirmations();
  begin_tow(car);
  charge_fee();
  // The car's slot and saved place are the tow's result: taken in the frame of the fee, so
  // a restart during the fade or the truck's run finds the car home and paid for, never
  // paid for and still away. The delivery then only carries it there.
  claim_slot(car);
  cover_view();
  gm().UpdateAmount(0);
  return true;
}

void TowFlow::refuse(std::string_view why) {
  close_confirmations();
  set_label(world(), towRefusedText, why);
  world().set_active(towRefusedAlert, true);
}

bool TowFlow::can_pay() {
  if (world().store().get_int(keys::Coins) >= twoPrice) return true;
  if (CarCustomizationUI::instance) CarCustomizationUI::instance->ShowNotEnoughCoins();
  return false;
}

void TowFlow::close_confirmations() {
  if (TwoCar* truck = TwoCar::_instance) {
    world().set_active(truck->buyTruckTwocarPanel, false);
    world().set_active(truck->directTwocarPanel, false);
  }
}

void TowFlow::begin_tow(int car) {
  towBusy = true;
  towedCarId = car;
  world().set_active(gm().miniMap, false);
}

void TowFlow::charge_fee() {
  SaveStore& store = world().store();
  money::add_coins(store, -std::int64_t{twoPrice});
}

void TowFlow::cover_view() {
  show_mode(world(), gm().playModes, PlayMode::walking, false);
  show_mode(world(), gm().controls, PlayMode::walking, false);
  if (DrivingFlow* driving = gm().flow<DrivingFlow>()) driving->car_choice_taken();
  world().set_active(fadeInImage, true);
}

// --- delivering ------------------------------------------------------------------------------

Sequence TowFlow::FadeInOFFTime(int car) {
  co_await wait_real_seconds(kFadeBeforeMove);
  if (TwoCar* truck = TwoCar::_instance; truck && towedCarId == car) {
    truck->SetCarPosition();
  } else {
    // No truck in this scene: the fee is paid, so the car still goes home.
    deliver(car);
    show_walking();
    world().set_active(gm().miniMap, true);
    end_tow();
  }
  co_await wait_real_seconds(kTruckFadeAfterMove);
  world().set_active(fadeInImage, false);
}

Sequence TowFlow::FadeInOFFTime1(int car) {
  co_await wait_real_seconds(kFadeBeforeMove);
  if (TwoCar* truck = TwoCar::_instance; truck && towedCarId == car) {
    truck->DirectTwoCar();
  } else {
    deliver(car);
  }
  end_tow();
  co_await wait_real_seconds(kDirectFadeAfterMove);
  world().set_active(gm().miniMap, true);
  world().set_active(fadeInImage, false);
}

void TowFlow::show_walking() {
  show_mode(world(), gm().playModes, PlayMode::walking, true);
  show_mode(world(), gm().controls, PlayMode::walking, true);
}

GameObject* TowFlow::car_object(int car) {
  if (!gm().carData.valid_index(car) || static_cast<std::size_t>(car) >= gm().cars.size()) return nullptr;
  return world().find(gm().cars[static_cast<std::size_t>(car)]);
}

void TowFlow::CarTwoPositionSet(int car) {
  const CarPutSaleID* slot = claim_slot(car);
  if (!slot) {
    world().set_active(gm().noSlotAvailbePanel, true);
    return;
  }
  place_on(*car_object(car), slot->object());
}

// Claimed at once rather than when the slot's volume reports the car, so nothing can take
// the slot in between; the claim releases any other slot holding the car.
CarPutSaleID* TowFlow::claim_slot(int car) {
  const int at = slots::for_car(gm(), car);
  GameObject* towed = car_object(car);
  if (at < 0 || !towed) return nullptr;
  CarPutSaleID& slot = *slots::at(gm(), static_cast<std::size_t>(at));
  slot.claim_car(car);
  if (CarBuyCheck* check = towed->get_component<CarBuyCheck>()) {
    check->SavePose(slot.object().position(), slot.object().euler_angles());
  }
  return &slot;
}

void TowFlow::deliver(int car) {
  const int reserved = slots::holding(gm(), car);
  GameObject* towed = car_object(car);
  if (reserved < 0 || !towed) {
    CarTwoPositionSet(car);   // the reservation went meanwhile: the first free slot, as ever
    return;
  }
  place_on(*towed, slots::at(gm(), static_cast<std::size_t>(reserved))->object());
}

void TowFlow::place_on(GameObject& car, const GameObject& place) {
  car.set_parent({});
  if (RigidBody* rb = car.get_component<RigidBody>()) {
    rb->stop();
    rb->teleport(place.position(), place.rotation());
  } else {
    car.set_position(place.position());
    car.set_rotation(place.rotation());
  }
}

void TowFlow::truck_delivery_tutorial() {
  SaveStore& store = world().store();
  if (store.get_int(keys::fifthtatirial) == 0) world().set_active(afterBUyCarwithTaturial, true);
  store.set_int(keys::fifthtatirial, 1);
  if (store.get_int(keys::seventhtaturial) == 0) {
    if (kDeliveryGuidePath < gm().splines.size()) world().set_active(gm().splines[kDeliveryGuidePath], true);
    store.set_int(keys::seventhtaturial, 1);
    // The tutorial only moves on: a save whose tutorial is over keeps it over.
    if (store.get_int(keys::eighttimetaturial) < 1) store.set_int(keys::eighttimetaturial, 1);
  }
}

void TowFlow::end_tow() {
  towBusy = false;
  towedCarId = -1;
}

void TowFlow::describe(Describe<TowFlow>& d) {
  d.part_of("GameManager")
      .op(MEMBER(TwOCar))
      .op(MEMBER(TwOCarDirect))
      .op(MEMBER(CarTwoPositionSet))
      .field(MEMBER(twoPrice))
      .field(MEMBER(towedCarId))
      .field(MEMBER(towBusy))
      .ref(MEMBER(fadeInImage))
      .ref(MEMBER(towRefusedAlert))
      .ref(MEMBER(towRefusedText))
      .ref(MEMBER(afterBUyCarwithTaturial));
}

}  // namespace dealership
