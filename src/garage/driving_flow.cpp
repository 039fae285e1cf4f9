/*
 * Decides which buttons a reached car gets, takes the character into that car and out again, and
 * puts a stuck car back on its wheels or on the route. Getting in runs in stages: EnterInCar
 * prepares the car and sends the character to it, EnterCar later turns on the controls, and
 * ExitCar parks the car. The stages share drivenCarId, while carEnterId, _tempValue and
 * _putSaleIndex on GameManager carry the choice from the car check to the buttons. Cars travel
 * between steps mostly as indexes and are looked up again, so a car that has gone is noticed.
 */
#include "garage/driving_flow.h"

#include "core/car_keys.h"
#include "core/game_manager.h"
#include "core/play_modes.h"
#include "core/sound_manager.h"
#include "garage/car_buy_check.h"
#include "garage/car_put_sale_id.h"
#include "garage/car_records.h"
#include "garage/player_actions.h"
#include "garage/slots.h"
#include "garage/tow_flow.h"
#include "garage/v_car_enter_exit.h"
#include "platform/packages/minimap/minimap.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/packages/vehicle/vehicle_settings.h"
#include "platform/packages/vehicle/wheel_collider.h"
#include "platform/packages/weather/weather_system.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/world.h"
#include "platform/services/analytics.h"
#include "platform/services/log.h"
#include "platform/store/save_store.h"
#include "platform/text_format.h"

namespace dealership {
namespace {

// The damage model is reached by name so cars without one still drive.
void recheck_damage(GameObject& car) {
  Component* damage = car.get_component("CompleteCarDamageSystem");
  if (!damage) return;
  // The name must match the registered operation letter for letter: when it is not found the
  // recheck is skipped without a message.
  if (const OpAccess* op = damage->type().find_op("ChecPercentage")) op->call(*damage, {});
}

// The traveller the small map follows has its map item and map camera on; the other's are off.
void shown_on_map(GameObject* traveller, bool on) {
  if (!traveller) return;
  if (MapItem* item = traveller->get_component<MapItem>()) item->set_enabled(on);
  if (MapCamera* camera = traveller->get_component<MapCamera>()) camera->set_enabled(on);
}


}  // namespace

GameManager& DrivingFlow::gm() { return GameManager::of(*this); }

// Null for an index outside the list, including the -1 that means no car, and for an id the world
// does not find, so callers can pass drivenCarId unchecked and test only the result.
GameObject* DrivingFlow::car_object(int a) {
  if (a < 0 || static_cast<std::size_t>(a) >= gm().cars.size()) return nullptr;
  return world().find(gm().cars[static_cast<std::size_t>(a)]);
}

// --- which buttons --------------------------------------------------------------------

void DrivingFlow::carInteractwirhCharacterCheck(int a) {
  if (!gm().carData.valid_index(a)) {
    world().log().warning("carInteractwirhCharacterCheck: no car " + format_number(a));
    return;
  }
  // The choice of the car at hand until now would act on this one: it goes.
  close_car_choice();
  // Set before any of the early returns below, because EnterInCar reads it, and so does
  // recovered_car while no car is driven.
  gm().carEnterId = a;
  const bool is_owned = car_records::owned(gm(), a);
  alreadyEquipped = false;
  // When this refuses, the no-slot notice stands alone and none of the buttons below are offered.
  if (is_owned && !may_leave_slots(a)) return;
  GameObject* car = car_object(a);
  const CarBuyCheck* check = car ? car->get_component<CarBuyCheck>() : nullptr;
  if (is_owned && check && check->isInAuction) {
    world().set_active(auctioncarMovePanel, true);
    return;
  }
  CarData& entry = gm().car(a);
  // Tried before the ownership test, so the withdrawal depends only on the sale record and the
  // stored entry, not on what car_records::owned answers.
  if (offer_withdrawal(a, entry)) return;
  if (!is_owned) return;   // its seller offers the conversation
  offer_owned_car_buttons(a, check, entry);
}

// With every open slot taken, a car may still drive from the slot it holds.
bool DrivingFlow::may_leave_slots(int a) {
  // Both slot lookups answer with a negative number for none. With every open slot taken, a car
  // holding slot 2 passes and sets alreadyEquipped, while a car holding none brings up the notice
  // and ends the check.
  if (slots::first_free(gm()) >= 0) return true;
  if (slots::holding(gm(), a) < 0) {
    world().set_active(gm().noSlotAvailbePanel, true);
    return false;
  }
  alreadyEquipped = true;
  return true;
}

// A listed car that is not back from the workshop offers only its withdrawal.
bool DrivingFlow::offer_withdrawal(int a, const CarData& entry) {
  if (!car_records::on_sale(gm(), a) || world().store().get_int(entry.garageSlotEntryCheck) != 0) return false;
  // show_enter_button reads _putSaleIndex as well, so from here on this car is the one in hand for
  // it.
  gm()._putSaleIndex = a;
  world().set_active(aftersalePutBtn, true);
  return true;
}

// The first match wins. A car in the repair area, one whose stored entry is 1, or one neither at a
// start point nor on sale gets the direct button. Of the rest, a car not on sale gets the
// drive-or-tow button, and one on sale goes on to the sale buttons.
void DrivingFlow::offer_owned_car_buttons(int a, const CarBuyCheck* check, CarData& entry) {
  const bool at_start = check && check->startPoint;
  if ((!at_start && !entry.putOnSale) || entry.repairArea || world().store().get_int(entry.garageSlotEntryCheck) == 1) {
    world().set_active(directenterBtn, true);
    return;
  }
  if (!entry.putOnSale) {
    world().set_active(carEnterBtn, true);
    // Remembers which car the drive-or-tow button stands for; show_enter_button tests the
    // ownership of this index before it shows or hides that button.
    gm()._tempValue = a;
    return;
  }
  offer_sale_buttons(a, check, entry);
}

// The Drive button is shown in every case; the flags settle what stands beside it. With
// removefromSaleArea false, a car with exitSaleArea set loses the Sale and customization buttons,
// and another is offered for sale with customization left as it was. With removefromSaleArea true,
// Sale is offered, customization is hidden and the car becomes the one in hand.
void DrivingFlow::offer_sale_buttons(int a, const CarBuyCheck* check, const CarData& entry) {
  World& w = world();
  if (!entry.removefromSaleArea) {
    if (check && check->exitSaleArea) {
      w.set_active(gm().customizatioNBtn, false);
      w.set_active(putsaleBtn, false);
    } else {
      offer_sale(a);
    }
  } else {
    w.set_active(gm().customizatioNBtn, false);
    offer_sale(a);
    gm()._putSaleIndex = a;
  }
  w.set_active(gm().putSaleBtn, true);
}

void DrivingFlow::offer_sale(int car) {
  // Kept apart from _putSaleIndex, which may change while the button is on screen;
  // SelectOfferedSaleCar copies it over at the press.
  putsaleCar = car;
  world().set_active(putsaleBtn, true);
}

void DrivingFlow::withdraw_sale(int car) {
  // A newer offer replaces an older one: after offers for car 4 and then car 7, withdrawing car 4
  // changes nothing and the button stays for car 7.
  if (putsaleCar != car) return;
  putsaleCar = -1;
  world().set_active(putsaleBtn, false);
}

void DrivingFlow::SelectOfferedSaleCar() {
  // With no offer standing, putsaleCar is -1 and fails this test, so the car in hand stays as it
  // was.
  if (gm().carData.valid_index(putsaleCar)) gm()._putSaleIndex = putsaleCar;
}

void DrivingFlow::carNotInteractwirhCharacterCheck() {
  // Two names differ only by a capital: gm().putSaleBtn, the Drive button, is hidden here, while
  // putsaleBtn, the Sale button, is not in the list and goes through withdraw_sale.
  for (ObjectId id : {auctioncarMovePanel, directenterBtn, carEnterBtn, gm().putSaleBtn, aftersalePutBtn}) {
    world().set_active(id, false);
  }
  close_car_choice();
}

// The drive-or-tow choice and the delivery confirmation act on the car at hand, so they
// belong to the car they were opened at, like its buttons.
void DrivingFlow::close_car_choice() {
  if (TowFlow* tow = gm().flow<TowFlow>()) tow->close_confirmations();
}

void DrivingFlow::EnterBtnOn() { show_enter_button(true); }

void DrivingFlow::EnterBtnoff() { show_enter_button(false); }

// The Drive button of a listed car in hand, else the drive-or-tow button of an owned one.
void DrivingFlow::show_enter_button(bool shown) {
  GameManager& g = gm();
  // The listed car is tested first, and _tempValue counts only when that test fails. When neither
  // applies, no button changes, whichever way shown points.
  if (g.carData.valid_index(g._putSaleIndex) && g.car(g._putSaleIndex).putOnSale) {
    world().set_active(g.putSaleBtn, shown);
  } else if (car_records::owned(g, g._tempValue)) {
    world().set_active(carEnterBtn, shown);
  }
}

void DrivingFlow::car_choice_taken() { world().set_active(carEnterBtn, false); }

// --- getting in ----------------------------------------------------------------------

void DrivingFlow::EnterInCar() {
  VCarEnterExit* character = world().component<VCarEnterExit>(carEnterExit);
  const int a = gm().carEnterId;
  GameObject* car = car_object(a);
  // A second press, or one while getting out, must not start another get-in; only the
  // dealer's own cars are driven.
  if (!character || !character->idle() || !car || drivenCarId >= 0 || !car_records::owned(gm(), a)) return;
  // Asked last, because a successful take uses up the frame's one action; a press stopped by the
  // guard above costs nothing. It can still refuse, for instance while a tow runs.
  if (!player_actions::take(gm(), player_actions::Action::drive)) return;
  // From here player_actions counts the player as in a car, and a second press fails the guard
  // above.
  drivenCarId = a;
  show_driving_markers();
  engine_on(a, *car);
  hold_still(*car);
  recheck_damage(*car);
  minimap_follows(a, true);
  character->CurrentVCarControl = car->id();
  // This is the character's own EnterCar, which starts the get-in; DrivingFlow::EnterCar does the
  // switch to driving once the character sits.
  character->EnterCar();
  // Started under a name so that ExitCar can stop it by that name.
  start_sequence(IsKinteMaticoff(a), "IsKinteMaticoff");
  log_drive(a);
}

// The small map and the walking controls go off at the button press, and EnterCar brings up the
// map and the driving controls, so the player has neither set during the get-in.
void DrivingFlow::show_driving_markers() {
  for (ObjectId id : {AllMissions, garageQuestionMark, repairQuestionMark}) world().set_active(id, true);
  world().set_active(gm().miniMap, false);
  show_mode(world(), gm().controls, PlayMode::walking, false);
}

// A car can have two engine sounds, one found through its CarController and one named by its
// CarBuyCheck. Both start here; on the way out hide_driving_markers silences the first and ExitCar
// the second.
void DrivingFlow::engine_on(int a, GameObject& car) {
  world().set_active(engine_audio(a), true);
  if (const CarBuyCheck* check = car.get_component<CarBuyCheck>()) world().set_active(check->engineSound, true);
}

// Inputs and motion left from the last drive must not move the car while the character gets in.
void DrivingFlow::hold_still(GameObject& car) {
  if (CarController* controller = car.get_component<CarController>()) {
    controller->throttle_input = 0.0f;
    controller->brake_input = 0.0f;
  }
  if (RigidBody* rb = car.get_component<RigidBody>()) rb->set_velocity({});
}

// Waits in real time, so a slowed or paused game clock does not stretch the delay. It takes an
// index rather than a reference because the car may be gone when the wait ends; then nothing is
// released.
Sequence DrivingFlow::IsKinteMaticoff(int car) {
  co_await wait_real_seconds(kKinematicRelease);
  if (GameObject* c = car_object(car)) {
    if (RigidBody* rb = c->get_component<RigidBody>()) rb->set_kinematic(false);
    const CarController* controller = c->get_component<CarController>();
    const GameObject* camera = controller ? controller->car_camera() : nullptr;
    if (camera) weather_renders_with(camera->id());
  }
}

void DrivingFlow::weather_renders_with(ObjectId camera) {
  if (WeatherSystem* weather = world().component<WeatherSystem>(gm().weatherSystem)) weather->set_render_camera(camera);
}

void DrivingFlow::log_drive(int a) {
  // The catalogue is checked apart from the car object, as the two lists are separate. A car named
  // Falcon is logged as car_drive_Falcon.
  if (gm().carData.valid_index(a)) world().analytics().LogEvent("car_drive_" + gm().car(a).carName);
}

// Searches through the CarController once, then answers from cachedAudio. hide_driving_markers
// reads that map directly, so the sound must have been found here to be switched off on the way
// out.
ObjectId DrivingFlow::engine_audio(int a) {
  auto it = cachedAudio.find(a);
  if (it != cachedAudio.end()) return it->second;
  GameObject* car = car_object(a);
  const CarController* controller = car ? car->get_component<CarController>() : nullptr;
  GameObject* audio = controller ? controller->engine_audio() : nullptr;
  if (!audio) return {};   // looked up again next time: the car may get one
  cachedAudio[a] = audio->id();
  return audio->id();
}

void DrivingFlow::minimap_follows(int car, bool driving) {
  GameObject* c = car_object(car);
  GameObject* walker = world().find(carEnterExit);
  GameObject* traveller = driving ? c : walker;
  // Without a traveller nothing is changed, so the map keeps whom it followed before. A missing
  // counterpart is no obstacle, since shown_on_map skips null.
  if (!traveller) return;
  gm().set_route_start(traveller->id());
  shown_on_map(c, driving);
  shown_on_map(walker, !driving);
  if (MiniMap* map = world().find_component<MiniMap>()) map->show_camera(traveller->id());
}

// Works on drivenCarId, so it does nothing until EnterInCar or EnterInCarInGarage has named a car.
void DrivingFlow::EnterCar() {
  GameObject* car = car_object(drivenCarId);
  if (!car) return;
  repair_area_collider(true);
  gm().lifter = false;
  show_driving_controls();
  start_car(*car);
  gm().isDriving = true;
  reserve_slot(drivenCarId);
}

void DrivingFlow::repair_area_collider(bool shown) {
  if (gm().repairareaCheck) world().set_active(gm().repairAreaouterCollider, shown);
}

void DrivingFlow::show_driving_controls() {
  world().set_active(gm().miniMap, true);
  switch_mode(world(), gm().playModes, PlayMode::driving);
  switch_mode(world(), gm().controls, PlayMode::driving);
}

// Turns on the controller that park turns off. The kinematic flag is not touched here:
// IsKinteMaticoff or EnterInCarInGarage clears it.
void DrivingFlow::start_car(GameObject& car) {
  if (CarController* controller = car.get_component<CarController>()) {
    controller->set_wheels_enabled(true);
    controller->set_enabled(true);
    world().system<VehicleSettings>().register_player_car(car.id());
  }
  if (RigidBody* rb = car.get_component<RigidBody>()) rb->release_constraints();
}

void DrivingFlow::reserve_slot(int a) {
  CarPutSaleID* slot = slots::claim_unless_held(gm(), a);
  // Null means no slot was claimed now, and the saved pose stays. After a claim the slot's
  // position and angles are saved for the car, which itself is not moved.
  if (!slot) return;
  GameObject* car = car_object(a);
  if (CarBuyCheck* check = car ? car->get_component<CarBuyCheck>() : nullptr) {
    check->SavePose(slot->object().position(), slot->object().euler_angles());
  }
}

// --- getting out -----------------------------------------------------------------------

void DrivingFlow::ExitCar() {
  VCarEnterExit* character = world().component<VCarEnterExit>(carEnterExit);
  GameObject* car = car_object(drivenCarId);
  // A character that is found must already be driving, so a press during the get-in is ignored;
  // when none is found, the car is still parked.
  if (!car || (character && !character->isDriving)) return;
  // Must come before park: on leaving within the three seconds, the pending release would
  // otherwise make the parked body dynamic again.
  stop_sequence("IsKinteMaticoff");
  hide_driving_markers();
  recheck_damage(*car);
  repair_area_collider(false);
  if (const CarBuyCheck* check = car->get_component<CarBuyCheck>()) world().set_active(check->engineSound, false);
  minimap_follows(drivenCarId, false);
  weather_renders_with(playerCamera1);
  if (character) character->ExitCar();
  park(*car);
  gm().isDriving = false;
  // Cleared last, because hide_driving_markers and minimap_follows still need the index.
  drivenCarId = -1;
}

void DrivingFlow::hide_driving_markers() {
  world().set_active(AllMissions, false);
  if (auto it = cachedAudio.find(drivenCarId); it != cachedAudio.end()) world().set_active(it->second, false);
  world().set_active(repairsmallPanel, false);
}

void DrivingFlow::park(GameObject& car) {
  if (RigidBody* rb = car.get_component<RigidBody>()) {
    rb->stop();
    // A kinematic body is not pushed by collisions or gravity, so the car stays where it was left.
    rb->set_kinematic(true);
  }
  if (CarController* controller = car.get_component<CarController>()) {
    controller->throttle_input = 0.0f;
    controller->set_enabled(false);
  }
}

// Makes a car the driven one without the guards, markers and wait of EnterInCar: the body is
// released at once. EnterCar and ExitCar then work on this car.
void DrivingFlow::EnterInCarInGarage(int a) {
  GameObject* car = car_object(a);
  if (!car) return;
  world().set_active(engine_audio(a), true);
  if (VCarEnterExit* character = world().component<VCarEnterExit>(carEnterExit)) character->CurrentVCarControl = car->id();
  if (RigidBody* rb = car->get_component<RigidBody>()) rb->set_kinematic(false);
  drivenCarId = a;
}

// --- recovery ----------------------------------------------------------------------------

GameObject* DrivingFlow::recovered_car() { return car_object(drivenCarId >= 0 ? drivenCarId : gm().carEnterId); }

void DrivingFlow::ResetCar() {
  GameObject* car = recovered_car();
  CarController* controller = car ? car->get_component<CarController>() : nullptr;
  if (!controller || !controller->is_grounded()) return;
  // Only the heading survives. A car at height 1 with angles (10, 90, 170) is set to height 3 with
  // angles (0, 90, 0) and drops onto its wheels.
  const float yaw = car->euler_angles().y;
  const Vec3 up = car->position() + Vec3{0.0f, kResetLift, 0.0f};
  if (RigidBody* rb = car->get_component<RigidBody>()) {
    rb->stop();
    rb->teleport(up, quat_from_euler_degrees({0.0f, yaw, 0.0f}));
  } else {
    car->set_position(up);
    car->set_euler_angles({0.0f, yaw, 0.0f});
  }
}

void DrivingFlow::RestartAfterfall() {
  GameObject* car = recovered_car();
  RigidBody* rb = car ? car->get_component<RigidBody>() : nullptr;
  // Ends the fall even when the respawn below finds no waypoint and returns early.
  if (rb) rb->stop();
  RespawnAtNearestWaypoint();
  if (rb) rb->stop();
  SoundManager::cue(&SoundManager::BTNClick);
}

void DrivingFlow::RespawnAtNearestWaypoint() {
  World& w = world();
  std::vector<GameObject*> points;
  for (ObjectId id : waypoints) {
    // Ids that no longer resolve are left out, so points can be empty although waypoints is not.
    if (GameObject* p = w.find(id)) points.push_back(p);
  }
  if (points.empty()) {
    w.log().warning("No waypoints assigned!");
    return;
  }
  GameObject* car = recovered_car();
  if (!car) return;
  GameObject* best = points.front();
  float best_distance = glm::distance(best->position(), car->position());
  for (GameObject* p : points) {
    const float d = glm::distance(p->position(), car->position());
    // Distance is a straight line, height included. The strict comparison keeps the earlier
    // waypoint on a tie: distances 40, 12 and 12 choose the second.
    if (d < best_distance) best = p, best_distance = d;
  }
  const Vec3 at = best->position();
  if (RigidBody* rb = car->get_component<RigidBody>()) {
    // The car takes the identity rotation here, whereas ResetCar keeps its heading.
    rb->teleport(at, kQuatIdentity);
    rb->stop();
  } else {
    car->set_position(at);
    car->set_rotation(kQuatIdentity);
  }
  w.log().info("Respawned at waypoint: " + format_point(at));
}

void DrivingFlow::describe(Describe<DrivingFlow>& d) {
  d.part_of("GameManager")
      .op(MEMBER(carInteractwirhCharacterCheck))
      .op(MEMBER(carNotInteractwirhCharacterCheck))
      .op(MEMBER(EnterBtnOn))
      .op(MEMBER(EnterBtnoff))
      .op(MEMBER(EnterInCar))
      .op(MEMBER(ExitCar))
      .op(MEMBER(EnterInCarInGarage))
      .op(MEMBER(ResetCar))
      .op(MEMBER(RestartAfterfall))
      .op(MEMBER(RespawnAtNearestWaypoint))
      .op(MEMBER(SelectOfferedSaleCar))
      .field(MEMBER(alreadyEquipped))
      .field(MEMBER(drivenCarId))
      .field(MEMBER(putsaleCar))
      .ref(MEMBER(directenterBtn))
      .ref(MEMBER(carEnterBtn))
      .ref(MEMBER(putsaleBtn))
      .ref(MEMBER(aftersalePutBtn))
      .ref(MEMBER(carExitButton))
      .ref(MEMBER(auctioncarMovePanel))
      .ref(MEMBER(AllMissions))
      .ref(MEMBER(carEnterExit))
      .ref(MEMBER(playerCamera1))
      .ref(MEMBER(waypoints));
}

}  // namespace dealership
