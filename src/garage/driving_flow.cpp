#include "garage/driving_flow.h"

#include "core/car_keys.h"
#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "garage/car_buy_check.h"
#include "garage/car_put_sale_id.h"
#include "garage/car_records.h"
#include "garage/slots.h"
#include "garage/v_car_enter_exit.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/packages/vehicle/vehicle_settings.h"
#include "platform/packages/vehicle/wheel_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/world.h"
#include "platform/services/analytics.h"
#include "platform/services/log.h"
#include "platform/store/save_store.h"
#include "platform/text_format.h"

namespace dealership {
namespace {

constexpr std::size_t kDriving = 0, kWalking = 1;   // playModes and controls

void show_pair(World& world, const std::vector<ObjectId>& pair, std::size_t on) {
  for (std::size_t i = 0; i < pair.size() && i < 2; ++i) world.set_active(pair[i], i == on);
}

void show_entry(World& world, const std::vector<ObjectId>& list, std::size_t i, bool shown) {
  if (i < list.size()) world.set_active(list[i], shown);
}

// The damage model is reached by name so cars without one still drive.
void recheck_damage(GameObject& car) {
  Component* damage = car.get_component("CompleteCarDamageSystem");
  if (!damage) return;
  if (const OpAccess* op = damage->type().find_op("ChecPercentage")) op->call(*damage, {});
}

std::string vector_text(Vec3 v) {
  return "(" + format_number(v.x) + ", " + format_number(v.y) + ", " + format_number(v.z) + ")";
}

}  // namespace

GameManager& DrivingFlow::self() { return static_cast<GameManager&>(*this); }

GameObject* DrivingFlow::car_object(int a) {
  GameManager& gm = self();
  if (a < 0 || static_cast<std::size_t>(a) >= gm.cars.size()) return nullptr;
  return gm.world().find(gm.cars[static_cast<std::size_t>(a)]);
}

// --- which buttons --------------------------------------------------------------------

void DrivingFlow::carInteractwirhCharacterCheck(int a) {
  GameManager& gm = self();
  World& w = gm.world();
  if (!gm.carData.valid_index(a)) {
    w.log().warning("carInteractwirhCharacterCheck: no car " + format_number(a));
    return;
  }
  gm.carEnterId = a;
  const bool is_owned = car_records::owned(gm, a);
  alreadyEquipped = false;
  if (is_owned) {
    // With every open slot taken, a car may still drive from the slot it holds.
    if (slots::first_free(gm) < 0) {
      if (slots::holding(gm, a) < 0) {
        w.set_active(gm.noSlotAvailbePanel, true);
        return;
      }
      alreadyEquipped = true;
    }
  }
  GameObject* car = car_object(a);
  const CarBuyCheck* check = car ? car->get_component<CarBuyCheck>() : nullptr;
  if (is_owned && check && check->isInAuction) {
    w.set_active(auctioncarMovePanel, true);
    return;
  }
  CarData& entry = gm.car(a);
  SaveStore& store = w.store();
  if (car_records::on_sale(gm, a) && store.get_int(entry.garageSlotEntryCheck) == 0) {
    gm._putSaleIndex = a;
    w.set_active(aftersalePutBtn, true);
    return;
  }
  if (!is_owned) return;   // its seller offers the conversation
  const bool at_start = check && check->startPoint;
  if ((!at_start && !entry.putOnSale) || entry.repairArea || store.get_int(entry.garageSlotEntryCheck) == 1) {
    w.set_active(directenterBtn, true);
    return;
  }
  if (!entry.putOnSale) {
    w.set_active(carEnterBtn, true);
    gm._tempValue = a;
    return;
  }
  if (!entry.removefromSaleArea) {
    if (check && check->exitSaleArea) {
      w.set_active(gm.customizatioNBtn, false);
      w.set_active(putsaleBtn, false);
    } else {
      w.set_active(putsaleBtn, true);
    }
  } else {
    w.set_active(gm.customizatioNBtn, false);
    w.set_active(putsaleBtn, true);
    gm._putSaleIndex = a;
  }
  w.set_active(gm.putSaleBtn, true);
}

void DrivingFlow::carNotInteractwirhCharacterCheck() {
  World& w = self().world();
  for (ObjectId id : {auctioncarMovePanel, directenterBtn, carEnterBtn, self().putSaleBtn, aftersalePutBtn}) w.set_active(id, false);
}

void DrivingFlow::EnterBtnOn() {
  GameManager& gm = self();
  if (gm.carData.valid_index(gm._putSaleIndex) && gm.car(gm._putSaleIndex).putOnSale) {
    gm.world().set_active(gm.putSaleBtn, true);
  } else if (car_records::owned(gm, gm._tempValue)) {
    gm.world().set_active(carEnterBtn, true);
  }
}

void DrivingFlow::EnterBtnoff() {
  GameManager& gm = self();
  if (gm.carData.valid_index(gm._putSaleIndex) && gm.car(gm._putSaleIndex).putOnSale) {
    gm.world().set_active(gm.putSaleBtn, false);
  } else if (car_records::owned(gm, gm._tempValue)) {
    gm.world().set_active(carEnterBtn, false);
  }
}

// --- getting in ----------------------------------------------------------------------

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
  GameManager& gm = self();
  GameObject* c = car_object(car);
  if (driving && c) {
    gm.set_route_start(c->id());
  } else if (!driving && carEnterExit) {
    gm.set_route_start(carEnterExit);
  }
}

void DrivingFlow::EnterInCar() {
  GameManager& gm = self();
  World& w = gm.world();
  VCarEnterExit* character = w.component<VCarEnterExit>(carEnterExit);
  const int a = gm.carEnterId;
  GameObject* car = car_object(a);
  // A second press, or one while getting out, must not start another get-in.
  if (!character || !character->idle() || !car || drivenCarId >= 0) return;
  drivenCarId = a;
  for (ObjectId id : {AllMissions, garageQuestionMark, repairQuestionMark}) w.set_active(id, true);
  w.set_active(miniMap, false);
  show_entry(w, gm.controls, kWalking, false);
  w.set_active(engine_audio(a), true);
  CarBuyCheck* check = car->get_component<CarBuyCheck>();
  if (check) w.set_active(check->engineSound, true);
  if (CarController* controller = car->get_component<CarController>()) {
    controller->throttle_input = 0.0f;
    controller->brake_input = 0.0f;
  }
  if (RigidBody* rb = car->get_component<RigidBody>()) rb->set_velocity({});
  recheck_damage(*car);
  minimap_follows(a, true);
  character->CurrentVCarControl = car->id();
  character->EnterCar();
  gm.start_sequence(IsKinteMaticoff(a), "IsKinteMaticoff");
  if (gm.carData.valid_index(a)) w.analytics().LogEvent("car_drive_" + gm.car(a).carName);
}

Sequence DrivingFlow::IsKinteMaticoff(int car) {
  co_await wait_real_seconds(kKinematicRelease);
  if (GameObject* c = car_object(car)) {
    if (RigidBody* rb = c->get_component<RigidBody>()) rb->set_kinematic(false);
  }
}

void DrivingFlow::EnterCar() {
  GameManager& gm = self();
  World& w = gm.world();
  const int a = drivenCarId;
  GameObject* car = car_object(a);
  if (!car) return;
  if (gm.repairareaCheck) w.set_active(gm.repairAreaouterCollider, true);
  gm.lifter = false;
  w.set_active(miniMap, true);
  show_pair(w, gm.playModes, kDriving);
  show_pair(w, gm.controls, kDriving);
  if (CarController* controller = car->get_component<CarController>()) {
    controller->set_wheels_enabled(true);
    controller->set_enabled(true);
    w.system<VehicleSettings>().register_player_car(car->id());
  }
  if (RigidBody* rb = car->get_component<RigidBody>()) rb->release_constraints();
  gm.isDriving = true;
  reserve_slot(a);
}

void DrivingFlow::reserve_slot(int a) {
  GameManager& gm = self();
  if (slots::holding(gm, a) >= 0) return;
  const int free = slots::first_free(gm);
  CarPutSaleID* slot = free >= 0 ? slots::at(gm, static_cast<std::size_t>(free)) : nullptr;
  if (!slot) return;
  slot->claim_car(a);
  GameObject* car = car_object(a);
  if (CarBuyCheck* check = car ? car->get_component<CarBuyCheck>() : nullptr) {
    check->SavePose(slot->object().position(), slot->object().euler_angles());
  }
}

// --- getting out -----------------------------------------------------------------------

void DrivingFlow::ExitCar() {
  GameManager& gm = self();
  World& w = gm.world();
  VCarEnterExit* character = w.component<VCarEnterExit>(carEnterExit);
  GameObject* car = car_object(drivenCarId);
  if (!car || (character && !character->isDriving)) return;
  gm.stop_sequence("IsKinteMaticoff");
  w.set_active(AllMissions, false);
  if (auto it = cachedAudio.find(drivenCarId); it != cachedAudio.end()) w.set_active(it->second, false);
  w.set_active(repairsmallPanel, false);
  recheck_damage(*car);
  if (gm.repairareaCheck) w.set_active(gm.repairAreaouterCollider, false);
  if (CarBuyCheck* check = car->get_component<CarBuyCheck>()) w.set_active(check->engineSound, false);
  minimap_follows(drivenCarId, false);
  if (character) character->ExitCar();
  if (RigidBody* rb = car->get_component<RigidBody>()) {
    rb->stop();
    rb->set_kinematic(true);
  }
  if (CarController* controller = car->get_component<CarController>()) {
    controller->throttle_input = 0.0f;
    controller->set_enabled(false);
  }
  gm.isDriving = false;
  drivenCarId = -1;
}

void DrivingFlow::EnterInCarInGarage(int a) {
  GameManager& gm = self();
  World& w = gm.world();
  GameObject* car = car_object(a);
  if (!car) return;
  w.set_active(engine_audio(a), true);
  if (VCarEnterExit* character = w.component<VCarEnterExit>(carEnterExit)) character->CurrentVCarControl = car->id();
  if (RigidBody* rb = car->get_component<RigidBody>()) rb->set_kinematic(false);
  drivenCarId = a;
}

// --- recovery ----------------------------------------------------------------------------

void DrivingFlow::ResetCar() {
  GameObject* car = car_object(drivenCarId >= 0 ? drivenCarId : self().carEnterId);
  CarController* controller = car ? car->get_component<CarController>() : nullptr;
  if (!controller || !controller->is_grounded()) return;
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
  GameObject* car = car_object(drivenCarId >= 0 ? drivenCarId : self().carEnterId);
  RigidBody* rb = car ? car->get_component<RigidBody>() : nullptr;
  if (rb) rb->stop();
  RespawnAtNearestWaypoint();
  if (rb) rb->stop();
  SoundManager::cue(&SoundManager::BTNClick);
}

void DrivingFlow::RespawnAtNearestWaypoint() {
  World& w = self().world();
  std::vector<GameObject*> points;
  for (ObjectId id : waypoints) {
    if (GameObject* p = w.find(id)) points.push_back(p);
  }
  if (points.empty()) {
    w.log().warning("No waypoints assigned!");
    return;
  }
  GameObject* car = car_object(drivenCarId >= 0 ? drivenCarId : self().carEnterId);
  if (!car) return;
  GameObject* best = points.front();
  float best_distance = glm::distance(best->position(), car->position());
  for (GameObject* p : points) {
    const float d = glm::distance(p->position(), car->position());
    if (d < best_distance) best = p, best_distance = d;
  }
  const Vec3 at = best->position();
  if (RigidBody* rb = car->get_component<RigidBody>()) {
    rb->teleport(at, kQuatIdentity);
    rb->stop();
  } else {
    car->set_position(at);
    car->set_rotation(kQuatIdentity);
  }
  w.log().info("Respawned at waypoint: " + vector_text(at));
}

}  // namespace dealership
