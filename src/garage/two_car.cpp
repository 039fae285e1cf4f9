/*
 * Delivers a paid-for car by truck or at once, and moves a car into a workshop bay. For the truck,
 * SetCarPosition lowers the ramp and sends the car along a path; timed waits lead to RampUP and
 * then set `move`, and update drives until arrive unloads the car and resets the truck. These
 * stages look their car up again through TowFlow's towedCarId, so that id must stay set until
 * finish_tow. The workshop move carries its own id through its wait instead, and workshopCarId
 * marks it as running.
 */
#include "garage/two_car.h"

#include <array>

#include "core/game_manager.h"
#include "core/play_modes.h"
#include "garage/car_buy_check.h"
#include "garage/car_put_sale_id.h"
#include "garage/player_actions.h"
#include "garage/slots.h"
#include "garage/tow_flow.h"
#include "platform/anim/animator.h"
#include "platform/packages/spline/spline_path.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/world.h"
#include "platform/services/analytics.h"
#include "workshop/garge_area.h"

namespace dealership {
namespace {

constexpr std::array<int, 3> kSecondPathCars = {7, 8, 14};
constexpr Vec3 kAxle{1.0f, 0.0f, 0.0f};             // a wheel turns about its local x

void set_wheels(GameObject& car, bool on) {
  if (CarController* controller = car.get_component<CarController>()) controller->set_wheels_enabled(on);
}

void set_kinematic(GameObject& car, bool kinematic) {
  if (RigidBody* rb = car.get_component<RigidBody>()) {
    // Stopped before it turns kinematic, so the motion it had is not kept for when it becomes
    // dynamic again.
    if (kinematic) rb->stop();
    rb->set_kinematic(kinematic);
  }
}

// The tow flow of the scene's GameManager: it holds the car being towed.
TowFlow* tow_flow() {
  GameManager* gm = GameManager::instance;
  return gm ? gm->flow<TowFlow>() : nullptr;
}

// Gives -1 without a manager, a tow flow or a tow; car_object turns that into nullptr, so callers
// need one check.
int towed_car() {
  const TowFlow* tow = tow_flow();
  return tow ? tow->towedCarId : -1;
}

void walking_shown(World& w, GameManager& gm) {
  show_mode(w, gm.controls, PlayMode::walking, true);
  show_mode(w, gm.playModes, PlayMode::walking, true);
}

}  // namespace

bool TwoCar::uses_second_path(int car) {
  for (int c : kSecondPathCars) {
    if (c == car) return true;
  }
  return false;
}

GameObject* TwoCar::car_object(int car) const {
  GameManager* gm = GameManager::instance;
  if (!gm || car < 0 || static_cast<std::size_t>(car) >= gm->cars.size()) return nullptr;
  return world().find(gm->cars[static_cast<std::size_t>(car)]);
}

// --- lifecycle -------------------------------------------------------------------------

void TwoCar::start() {
  // The first truck to start keeps the role, and on_destroy clears the pointer only for that one.
  if (!_instance) _instance = this;
  // Taken here so a drive always goes back to where the scene put the truck.
  World& w = world();
  if (GameObject* t = w.find(truck)) positionFirstTruck = t->position();
  if (GameObject* p = w.find(wayPoint)) {
    // RampUP hangs the way points on another parent for the drive, so their starting pose is kept:
    // reset_truck restores the positions, square_path_ends the rotations.
    _firstWayPointPosition = p->position();
    _firstWayPointPosirotationtion = p->rotation();
  }
  if (GameObject* p = w.find(wayPoint1)) {
    _firstWayPointPosition1 = p->position();
    _firstWayPointPosirotationtion1 = p->rotation();
  }
}

void TwoCar::on_destroy() {
  if (_instance == this) _instance = nullptr;
}

// --- truck delivery ------------------------------------------------------------------------

void TwoCar::SetCarPosition() {
  GameManager* gm = GameManager::instance;
  World& w = world();
  const int id = towed_car();
  GameObject* car = gm ? car_object(id) : nullptr;
  if (!car) return;   // no paid tow: nothing to carry
  w.set_active(buyTruckTwocarPanel, false);
  // The wait counts real seconds and does not watch the car: RampUP comes after kRampWait,
  // wherever the follower has got to.
  start_sequence(Waitramp(), "Waitramp");
  square_path_ends();
  w.set_active(twoCarObject, true);
  w.analytics().LogEvent("tow_" + gm->car(id).carName);
  roll_onto_ramp(id, *car);
  RampDown();
}

void TwoCar::square_path_ends() {
  if (GameObject* p = world().find(wayPoint)) p->set_rotation(_firstWayPointPosirotationtion);
  if (GameObject* p = world().find(wayPoint1)) p->set_rotation(_firstWayPointPosirotationtion1);
}

void TwoCar::roll_onto_ramp(int id, GameObject& car) {
  PathFollower& follower = add_follower(car, kFollowSpeed);
  // Car 8 is in kSecondPathCars and takes splin1; car 9 is not and takes splin.
  follower.set_path(uses_second_path(id) ? splin1 : splin);
  follower.set_enabled(true);
}

void TwoCar::RampDown() {
  if (Animator* ramp = world().component<Animator>(truckRamp)) ramp->play(kRampDownState);
}

Sequence TwoCar::Waitramp() {
  co_await wait_real_seconds(kRampWait);
  RampUP();
}

void TwoCar::RampUP() {
  World& w = world();
  GameObject* car = car_object(towed_car());
  if (!car) return;
  // Kinematic and without wheels, the car is left to its parent's motion rather than to physics
  // during the drive.
  set_kinematic(*car, true);
  set_wheels(*car, false);
  // The car and both way points get the same parent, so they keep their places relative to each
  // other on the way. unload undoes this.
  for (ObjectId rider : {car->id(), wayPoint, wayPoint1}) {
    if (GameObject* o = w.find(rider)) o->set_parent(hydrolick);
  }
  start_sequence(TruckMove(), "TruckMove");
  if (Animator* ramp = w.component<Animator>(truckRamp)) ramp->play(kRampUpState);
}

Sequence TwoCar::TruckMove() {
  co_await wait_real_seconds(kTruckWait);
  // From the next update on, drive runs each frame until arrive clears the flag.
  move = true;
}

void TwoCar::update() {
  if (move) drive(static_cast<float>(world().time().delta));
}

void TwoCar::drive(float dt) {
  World& w = world();
  for (ObjectId id : truckWheel) {
    if (GameObject* wheel = w.find(id)) {
      // The turn is multiplied on the right, so it is about the wheel's own axle however the wheel
      // is mounted. tyreMOveSpeed is in degrees per second: 360 with a dt of 0.02 turns it 7.2
      // degrees.
      wheel->set_local_rotation(wheel->local_rotation() * glm::angleAxis(glm::radians(tyreMOveSpeed * dt), kAxle));
    }
  }
  if (GameObject* t = w.find(truck)) t->set_position(t->position() + t->forward() * (truckMoveSpeed * dt));
  moveTimer += dt;
  // Arrival is decided by time, not by place. A truckMoveSpeed of 10 and a moveDuration of 8 carry
  // the truck about 80 units, so changing either one moves the point where it stops.
  if (moveTimer >= moveDuration) arrive();
}

// The truck reached the office: the car comes off into its slot and the truck goes back.
void TwoCar::arrive() {
  GameManager* gm = GameManager::instance;
  // Read first, because finish_tow sets the id back to -1.
  const int id = towed_car();
  // The car is detached before twoCarObject is hidden, so it is no longer under hydrolick at that
  // moment.
  GameObject* car = unload(id);
  world().set_active(twoCarObject, false);
  if (gm) walking_shown(world(), *gm);
  if (car) park_in_slot(id, *car);
  reset_truck();
  // Without this the next drive would start with the time already used up and arrive on its first
  // frame.
  moveTimer = 0.0f;
  move = false;
  finish_tow();
}

GameObject* TwoCar::unload(int id) {
  // The way points go back to their usual parent even when the car cannot be found, ready for
  // reset_truck to place them.
  for (ObjectId point : {wayPoint, wayPoint1}) {
    if (GameObject* o = world().find(point)) o->set_parent(chesisParent);
  }
  GameObject* car = car_object(id);
  if (car) {
    car->set_parent({});
    // The follower goes before the car is parked, so the path cannot pull it out of its slot.
    remove_follower(*car);
  }
  return car;
}

// Gives the wheels back but leaves the body kinematic, as RampUP set it; direct delivery parks its
// car the same way.
void TwoCar::park_in_slot(int id, GameObject& car) {
  set_wheels(car, true);
  if (TowFlow* tow = tow_flow()) tow->deliver(id);
}

// Runs even when arrive found no car, so the tow still ends and the buttons may start another.
void TwoCar::finish_tow() {
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  world().set_active(gm->miniMap, true);
  if (TowFlow* tow = tow_flow()) {
    tow->truck_delivery_tutorial();
    tow->end_tow();
  }
}

void TwoCar::reset_truck() {
  World& w = world();
  // Position is enough here, since drive moves the truck straight ahead and does not turn it.
  if (GameObject* t = w.find(truck)) t->set_position(positionFirstTruck);
  if (GameObject* p = w.find(wayPoint)) p->set_position(_firstWayPointPosition);
  if (GameObject* p = w.find(wayPoint1)) p->set_position(_firstWayPointPosition1);
}

// --- direct delivery ---------------------------------------------------------------------

void TwoCar::DirectTwoCar() {
  GameManager* gm = GameManager::instance;
  World& w = world();
  TowFlow* tow = tow_flow();
  GameObject* car = gm && tow ? car_object(tow->towedCarId) : nullptr;
  if (!car) return;
  w.set_active(directTwocarPanel, false);
  if (CarBuyCheck* check = car->get_component<CarBuyCheck>()) check->isInAuction = false;
  set_kinematic(*car, true);
  walking_shown(w, *gm);
  set_wheels(*car, true);
  // The tow is not ended here: TowFlow::FadeInOFFTime1 does that after this returns, so towedCarId
  // is still set for the delivery.
  tow->deliver(tow->towedCarId);
}

// --- workshop ----------------------------------------------------------------------------

void TwoCar::carmoveRepairashop() {
  GameManager* gm = GameManager::instance;
  // One move at a time; the car is the one in hand when the button was pressed.
  if (!gm || workshopCarId >= 0 || !player_actions::take(*gm, player_actions::Action::workshop)) return;
  workshopCarId = gm->carEnterId;
  if (TowFlow* tow = tow_flow()) world().set_active(tow->fadeInImage, true);
  // The id is handed over by value, so a change of carEnterId during the wait does not switch
  // cars.
  start_sequence(CarMoveRepairAreaWait(workshopCarId), "CarMoveRepairAreaWait");
}

void TwoCar::hide_customization_buttons() {
  world().set_active(customizationBtn, false);
  world().set_active(customizationBtn1, false);
}

void TwoCar::restore_controls() {
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  if (TowFlow* tow = tow_flow()) world().set_active(tow->fadeInImage, false);
  // The controls follow what the player is doing now: driving controls at the wheel, walking
  // controls otherwise.
  const PlayMode mode = gm->isDriving ? PlayMode::driving : PlayMode::walking;
  show_mode(world(), gm->controls, mode, true);
}

Sequence TwoCar::CarMoveRepairAreaWait(int id) {
  co_await wait_real_seconds(kWorkshopWait);
  // Released before the early exits below, so a move that fails does not block the next one.
  workshopCarId = -1;
  GameManager* gm = GameManager::instance;
  World& w = world();
  GameObject* car = car_object(id);
  if (!gm || !car) {
    restore_controls();
    co_return;
  }
  GameObject* bay = free_bay(*gm);
  // No free bay: nothing is claimed or moved, and the player gets the controls back.
  if (!bay) {
    hide_customization_buttons();
    restore_controls();
    co_return;
  }
  show_mode(w, gm->controls, PlayMode::driving, false);
  free_car(*car);
  // The result is not needed: nullptr means the car kept its slot or none was free, and the move
  // goes on in both cases.
  slots::claim_unless_held(*gm, id);
  w.set_active(customizationBtn, true);
  if (w.find(twoCarObject)) w.set_active(customizationBtn1, true);
  place_in_bay(*car, *bay);
  // In the bay named kRepairShopBay the car's saved pose is left as it was; for the other bays
  // save_slot_pose is called.
  if (bay->name == kRepairShopBay) co_return;
  if (CarBuyCheck* check = car->get_component<CarBuyCheck>()) check->save_slot_pose();
}

// The first workshop bay without a car; the customization buttons go for each taken one before it.
GameObject* TwoCar::free_bay(const GameManager& gm) {
  for (ObjectId b : gm.garageAreaPoint) {
    const GargeArea* area = world().component<GargeArea>(b);
    // A point without a GargeArea counts as taken. With the first bay full and the second free,
    // the buttons are hidden once and the second bay is returned; the caller then shows them
    // again.
    if (area && !area->equipSlot) return &area->object();
    hide_customization_buttons();
  }
  return nullptr;
}

// Off the truck and its path, a body again.
void TwoCar::free_car(GameObject& car) {
  car.set_parent({});
  // The follower is only switched off here, whereas unload removes it.
  if (PathFollower* follower = car.get_component<PathFollower>()) follower->set_enabled(false);
  set_kinematic(car, false);
}

void TwoCar::place_in_bay(GameObject& car, const GameObject& bay) {
  // A car with a body is moved through the body, so that physics and the object agree on the new
  // place.
  if (RigidBody* rb = car.get_component<RigidBody>()) {
    rb->teleport(bay.position(), bay.rotation());
  } else {
    car.set_position(bay.position());
    car.set_rotation(bay.rotation());
  }
}


void TwoCar::CustomizationBack() {
  GameManager* gm = GameManager::instance;
  World& w = world();
  w.analytics().LogEvent("customization_car_exit");
  if (!gm) return;
  w.set_active(gm->miniMap, true);
  // Uses carEnterId, since workshopCarId was already cleared when the move's wait ended. The car
  // becomes dynamic again as the player returns to walking.
  if (GameObject* car = car_object(gm->carEnterId)) set_kinematic(*car, false);
  w.set_active(dummyCamera, false);
  w.set_active(playerCamera, true);
  show_mode(w, gm->controls, PlayMode::walking, true);
  show_mode(w, gm->controls, PlayMode::driving, false);
}

void TwoCar::describe(Describe<TwoCar>& d) {
  d.op(MEMBER(SetCarPosition))
      .op(MEMBER(DirectTwoCar))
      .op(MEMBER(RampDown))
      .op(MEMBER(RampUP))
      .op(MEMBER(carmoveRepairashop))
      .op(MEMBER(CustomizationBack))
      .field(MEMBER(tyreMOveSpeed))
      .field(MEMBER(truckMoveSpeed))
      .field(MEMBER(move))
      .field(MEMBER(moveTimer))
      .field(MEMBER(moveDuration))
      .field(MEMBER(workshopCarId))
      .ref(MEMBER(customizationBtn))
      .ref(MEMBER(customizationBtn1))
      .ref(MEMBER(directTwocarPanel))
      .ref(MEMBER(buyTruckTwocarPanel))
      .ref(MEMBER(truckWheel))
      .ref(MEMBER(chesisParent))
      .ref(MEMBER(dummyCamera))
      .ref(MEMBER(wayPoint))
      .ref(MEMBER(wayPoint1))
      .ref(MEMBER(truck))
      .ref(MEMBER(hydrolick))
      .ref(MEMBER(splin))
      .ref(MEMBER(splin1))
      .ref(MEMBER(truckRamp))
      .ref(MEMBER(twoCarObject));
}

}  // namespace dealership
