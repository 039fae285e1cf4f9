// TowFlow: paying for a tow and placing the towed car in the first free garage slot, a
// part of GameManager (published.h) behind the tow buttons: it sits on the GameManager
// object and its members are reached as GameManager's.
//
// Offers: TwOCar (the tow truck; the button of the drive-or-tow choice), TwOCarDirect
// (at once behind the fade; the auction delivery), CarTwoPositionSet (the first free
// slot takes the car), the fee `twoPrice`, the fade `fadeInImage`, the tutorial panel
// shown after the first truck delivery, and the tow in progress (`towedCarId`,
// `towBusy`), and the notice `towRefusedAlert` telling why a tow did not start (a tow
// already under way, the player in a car).
// The towed car is recorded when the button is pressed and every later step works on
// it; the fee is taken only for an owned car with a slot to go to, and that slot is
// claimed and the car's place saved with the fee; a second press while a tow runs, or one
// the town's one-action rule refuses (player_actions.h), closes the confirmations and
// shows the notice.
// Does not offer: the truck, its ramp and its drive (TwoCar), the workshop move.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/scene/object.h"

namespace dealership {

class CarPutSaleID;
class GameManager;

class TowFlow final : public Component {
  DEALERSHIP_COMPONENT(TowFlow)
 public:
  int twoPrice = 0;                 // coins: the tow fee
  ObjectId fadeInImage;             // full-screen fade
  ObjectId afterBUyCarwithTaturial; // after-purchase tutorial panel
  ObjectId towRefusedAlert;         // notice: why a tow did not start
  ObjectId towRefusedText;          // its line
  int towedCarId = -1;              // the car being towed; -1 none
  bool towBusy = false;             // a paid tow has not ended yet

  static constexpr double kFadeBeforeMove = 1.0;        // real seconds
  static constexpr double kTruckFadeAfterMove = 0.1;    // real seconds
  static constexpr double kDirectFadeAfterMove = 0.3;   // real seconds
  static constexpr std::size_t kDeliveryGuidePath = 3;  // position in GameManager::splines

  // Pays and starts the truck delivery of the car at carEnterId.
  void TwOCar();
  // Pays and starts the direct delivery of the car at carEnterId.
  void TwOCarDirect();
  // Puts car `car` on the first open free slot (claimed at once, keys written); shows
  // noSlotAvailbePanel when there is none.
  void CarTwoPositionSet(int car);
  // The end of a delivery: car `car` is put in the slot its tow reserved when paid.
  void deliver(int car);
  // The end of a delivery: the first one sets the tutorial flags and shows its panel.
  void truck_delivery_tutorial();
  // A tow ended (delivered or given up): buttons may start another.
  void end_tow();
  // The drive-or-tow choice and the delivery confirmation go (the player left the car, a
  // tow was refused or started), so they cannot be pressed for another car.
  void close_confirmations();

  static void describe(Describe<TowFlow>& d);

 private:
  GameManager& gm();
  bool pay_for_tow();
  bool can_pay();
  void refuse(std::string_view why);
  void begin_tow(int car);
  void charge_fee();
  CarPutSaleID* claim_slot(int car);   // the slot claimed, its place saved; nullptr: none
  void cover_view();
  void show_walking();
  Sequence FadeInOFFTime(int car);
  Sequence FadeInOFFTime1(int car);
  GameObject* car_object(int car);
  void place_on(GameObject& car, const GameObject& place);
};

}  // namespace dealership
