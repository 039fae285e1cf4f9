// A car with its damage record beside a wall, in a world of its own: the shared button
// and pictures on a "GameManager" object, the car a gravity-free body that a test
// drives into the wall at a chosen speed and side.
#pragma once

#include <string>

#include "platform/packages/vehicle/car_damage.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/world.h"
#include "platform/store/save_store.h"
#include "workshop/complete_car_damage_system.h"
#include "workshop/damage_display.h"

namespace dealership::testing {

struct DamagedCar {
  World world{WorldConfig{.echo_log = false}};
  DamageDisplay* display = nullptr;
  GameObject* car = nullptr;
  CompleteCarDamageSystem* damage = nullptr;

  explicit DamagedCar(const std::string& name = "Sable") {
    GameObject& hub = world.create("GameManager");
    display = &hub.add_component<DamageDisplay>();
    ObjectId* refs[] = {&display->demadgeBtn,     &display->frontHalfImage,  &display->backHalfImage,
                        &display->fullBodyImage,  &display->frontHalfImage1, &display->backHalfImage1,
                        &display->fullBodyImage1};
    const char* names[] = {"demadgeBtn", "frontHalfImage", "backHalfImage", "fullBodyImage",
                           "frontHalfImage1", "backHalfImage1", "fullBodyImage1"};
    for (int i = 0; i < 7; ++i) {
      GameObject& o = world.create(names[i], hub.id());
      o.set_active(false);
      *refs[i] = o.id();
    }
    GameObject& wall = world.create("Wall");
    wall.set_position({0.0f, 0.0f, 0.0f});
    wall.add_component<BoxCollider>().size = {40.0f, 4.0f, 1.0f};
    car = &world.create(name);
    car->set_position({0.0f, 0.0f, -20.0f});
    RigidBody& rb = car->add_component<RigidBody>();
    rb.mass = 1200.0f;
    rb.use_gravity = false;
    car->add_component<BoxCollider>().size = {1.8f, 0.7f, 4.2f};
    car->add_component<CarDamage>().min_impact_speed = 5.0f;
    damage = &car->add_component<CompleteCarDamageSystem>();
    damage->savevalue = name + "DemadgeValue";
    damage->demadgecall = car->id();
    damage->display = hub.id();
    seconds(1.1);   // the record loads one real second after the start
  }

  void ticks(int n) {
    for (int i = 0; i < n; ++i) world.tick();
  }
  void seconds(double s) { ticks(static_cast<int>(s * 60.0 + 0.5)); }
  // Drives the car into the wall at `speed` m/s, turned by `yaw` degrees (0: nose first,
  // 90: its right side first, 180: tail first), and lets the hit land.
  void crash(float speed, float yaw = 0.0f) {
    RigidBody& rb = *car->get_component<RigidBody>();
    rb.stop();
    rb.teleport({0.0f, 0.0f, -3.5f}, glm::angleAxis(glm::radians(yaw), kVecUp));
    rb.set_velocity({0.0f, 0.0f, speed});
    seconds(0.6);
    rb.stop();
    rb.teleport({0.0f, 0.0f, -20.0f}, glm::angleAxis(glm::radians(yaw), kVecUp));
    seconds(1.0);
  }
  bool shown(ObjectId id) { return world.get(id).active_self(); }
  std::string state() { return world.store().get_string(damage->damageKey); }
  float health() { return world.store().get_float(damage->healthKey, -1.0f); }
};

}  // namespace dealership::testing
