#include "garage/tow_flow.h"

#include "core/car_keys.h"
#include "core/game_manager.h"
#include "garage/car_buy_check.h"
#include "garage/car_put_sale_id.h"
#include "garage/car_records.h"
#include "garage/slots.h"
#include "garage/two_car.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/world.h"
#include "platform/services/log.h"
#include "platform/store/save_store.h"
#include "workshop/car_customization_ui.h"

namespace dealership {
namespace {

constexpr std::size_t kWalking = 1;   // playModes and controls

void show_entry(World& world, const std::vector<ObjectId>& list, std::size_t i, bool shown) {
  if (i < list.size()) world.set_active(list[i], shown);
}

}  // namespace

GameManager& TowFlow::self() { return static_cast<GameManager&>(*this); }

bool TowFlow::pay_for_tow() {
  GameManager& gm = self();
  World& w = gm.world();
  // A second press while a tow runs must neither charge again nor start another.
  if (towBusy) return false;
  SaveStore& store = w.store();
  if (store.get_int(keys::Coins) < twoPrice) {
    if (CarCustomizationUI::instance) CarCustomizationUI::instance->ShowNotEnoughCoins();
    return false;
  }
  const int car = gm.carEnterId;
  const bool owned = car_records::owned(gm, car);
  TwoCar* truck = TwoCar::_instance;
  // The confirmation panels go at once, so they cannot be pressed again.
  if (truck) {
    w.set_active(truck->buyTruckTwocarPanel, false);
    w.set_active(truck->directTwocarPanel, false);
  }
  // Charged only for an owned car that has somewhere to go.
  if (!owned || slots::for_car(gm, car) < 0) {
    w.set_active(gm.noSlotAvailbePanel, true);
    return false;
  }
  towBusy = true;
  towedCarId = car;
  w.set_active(gm.miniMap, false);
  store.set_int(keys::Coins, store.get_int(keys::Coins) - twoPrice);
  show_entry(w, gm.playModes, kWalking, false);
  show_entry(w, gm.controls, kWalking, false);
  w.set_active(gm.carEnterBtn, false);
  w.set_active(fadeInImage, true);
  gm.UpdateAmount(0);
  return true;
}

void TowFlow::TwOCar() {
  if (pay_for_tow()) self().start_sequence(FadeInOFFTime(towedCarId), "FadeInOFFTime");
}

void TowFlow::TwOCarDirect() {
  if (pay_for_tow()) self().start_sequence(FadeInOFFTime1(towedCarId), "FadeInOFFTime1");
}

Sequence TowFlow::FadeInOFFTime(int car) {
  co_await wait_real_seconds(kFadeBeforeMove);
  if (TwoCar* truck = TwoCar::_instance; truck && towedCarId == car) {
    truck->SetCarPosition();
  } else {
    // No truck in this scene: the fee is paid, so the car still goes home.
    CarTwoPositionSet(car);
    show_entry(self().world(), self().playModes, kWalking, true);
    show_entry(self().world(), self().controls, kWalking, true);
    self().world().set_active(self().miniMap, true);
    end_tow();
  }
  co_await wait_real_seconds(kTruckFadeAfterMove);
  self().world().set_active(fadeInImage, false);
}

Sequence TowFlow::FadeInOFFTime1(int car) {
  co_await wait_real_seconds(kFadeBeforeMove);
  if (TwoCar* truck = TwoCar::_instance; truck && towedCarId == car) {
    truck->DirectTwoCar();
  } else {
    CarTwoPositionSet(car);
  }
  end_tow();
  co_await wait_real_seconds(kDirectFadeAfterMove);
  self().world().set_active(self().miniMap, true);
  self().world().set_active(fadeInImage, false);
}

void TowFlow::CarTwoPositionSet(int car) {
  GameManager& gm = self();
  World& w = gm.world();
  const int at = slots::for_car(gm, car);
  GameObject* car_object =
      gm.carData.valid_index(car) && static_cast<std::size_t>(car) < gm.cars.size() ? w.find(gm.cars[car]) : nullptr;
  if (at < 0 || !car_object) {
    w.set_active(gm.noSlotAvailbePanel, true);
    return;
  }
  CarPutSaleID& slot = *slots::at(gm, static_cast<std::size_t>(at));
  const GameObject& place = slot.object();
  car_object->set_parent({});
  if (RigidBody* rb = car_object->get_component<RigidBody>()) {
    rb->stop();
    rb->teleport(place.position(), place.rotation());
  } else {
    car_object->set_position(place.position());
    car_object->set_rotation(place.rotation());
  }
  // Claimed now rather than when the slot's volume reports the car, so nothing can
  // take the slot in between; the claim releases any other slot holding the car.
  slot.claim_car(car);
  if (CarBuyCheck* check = car_object->get_component<CarBuyCheck>()) {
    check->SavePose(place.position(), place.euler_angles());
  }
}

void TowFlow::truck_delivery_tutorial() {
  GameManager& gm = self();
  SaveStore& store = gm.world().store();
  if (store.get_int(keys::fifthtatirial) == 0) gm.world().set_active(afterBUyCarwithTaturial, true);
  store.set_int(keys::fifthtatirial, 1);
  if (store.get_int(keys::seventhtaturial) == 0) {
    show_entry(gm.world(), gm.splines, kDeliveryGuidePath, true);
    store.set_int(keys::seventhtaturial, 1);
    store.set_int(keys::eighttimetaturial, 1);
  }
}

void TowFlow::end_tow() {
  towBusy = false;
  towedCarId = -1;
}

}  // namespace dealership
