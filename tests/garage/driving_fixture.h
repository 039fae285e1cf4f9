// The town with helpers to own a car, walk up to it and get in.
#pragma once

#include <algorithm>
#include <string>

#include "garage/driving_flow.h"
#include "garage/tow_flow.h"
#include "garage/v_car_enter_exit.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/physics/rigid_body.h"
#include "platform/services/analytics.h"
#include "platform/services/log.h"
#include "scenes/town_fixture.h"

namespace dealership::testing {

struct DrivingTown : Town {
  // Ten frames in: saved places restored, volumes touched.
  explicit DrivingTown(WorldConfig config = {.echo_log = false},
                       std::filesystem::path assets_dir = DEALERSHIP_SOURCE_ASSETS)
      : Town(std::move(config), std::move(assets_dir)) {
    ticks(10);
  }

  DrivingFlow& driving() { return flow<DrivingFlow>(); }
  TowFlow& tow() { return flow<TowFlow>(); }
  GameObject& character() { return world.get(driving().carEnterExit); }
  VCarEnterExit& enter_exit() { return *character().get_component<VCarEnterExit>(); }
  RigidBody& body(int i) { return *car(i).get_component<RigidBody>(); }
  CarController& controller(int i) { return *car(i).get_component<CarController>(); }

  void own(int i) { store().set_string(gm().car(i).saveCarBuy, "Buy"); }
  // Walks the character up beside car i (a frame for the contact).
  void walk_to(int i) {
    const Vec3 p = car(i).position();
    character().set_position(p + car(i).right() * -1.6f);
    ticks(3);
  }
  void walk_away() {
    character().set_position({0.0f, 0.0f, 12.0f});
    ticks(3);
  }
  // Owns, walks up, presses enter and sits at the wheel (2.6 s).
  void drive(int i) {
    own(i);
    walk_to(i);
    driving().EnterInCar();
    seconds(3.1);
  }
  bool button_shown(ObjectId b) { return shown(b); }
  int events_named(const std::string& name) {
    const auto& e = world.analytics().events();
    return static_cast<int>(std::count_if(e.begin(), e.end(), [&](const AnalyticsEvent& a) { return a.name == name; }));
  }
  bool logged(const std::string& text) {
    const auto& lines = world.log().lines();
    return std::any_of(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text == text; });
  }
  void fill_first_office_with_other_cars(int except) {
    for (int s = 0, c = 0; s < 3; ++c) {
      if (c == except) continue;
      slot(static_cast<std::size_t>(s++)).claim_car(c);
    }
  }
};

}  // namespace dealership::testing
