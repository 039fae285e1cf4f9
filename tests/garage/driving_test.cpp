/*
 * Drives the town's cars through their whole use: which buttons a car offers, getting in and out,
 * recovery after a fall or a roll, and the physical drive with a crash. The tests act through
 * DrivingFlow as the buttons would, advance the world by ticks or seconds, and read the state of
 * the car, character, slots, cameras and saved keys. Getting in and out are timed sequences, so
 * many checks sit just before and just after a step is due. Car 0 is the one driven throughout.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "garage/car_impact.h"
#include "garage/driving_fixture.h"
#include "platform/packages/minimap/minimap.h"
#include "platform/packages/vehicle/vehicle_settings.h"
#include "platform/packages/weather/weather_system.h"
#include "scenes/driving_data.h"

namespace dealership {
namespace {

using testing::DrivingTown;

// --- which buttons a car offers --------------------------------------------------------

struct ButtonCase {
  const char* name;
  bool owned;
  // Runs after the car is owned and before the character walks up, so the offer is made on the
  // arranged state.
  void (*arrange)(DrivingTown&);
  ObjectId DrivingFlow::*shows;    // null member: the no-slot panel
  // Kept apart from `shows`, because an unowned car also shows no button but must not raise the
  // panel.
  bool no_slot_panel;
};

void nothing(DrivingTown&) {}
// Away from where the seller had it; the ticks let the car's triggers notice the move.
void moved_away(DrivingTown& t) {
  t.car(0).set_position({-60.0f, 0.0f, 90.0f});
  t.ticks(3);
}
// Car 0 is skipped, so cars 1, 2 and 3 take the three slots and car 0 has none.
void slots_full(DrivingTown& t) { t.fill_first_office_with_other_cars(0); }
// The same full office, but car 0 is one of the holders, so it can still be driven.
void slots_full_holding_it(DrivingTown& t) {
  t.slot(0).claim_car(0);
  t.slot(1).claim_car(1);
  t.slot(2).claim_car(2);
  moved_away(t);
}
void listed_and_parked(DrivingTown& t) { t.store().set_int(t.gm().car(0).finalPutOnSale, 1); }
void at_auction(DrivingTown& t) { t.car_check(0).isInAuction = true; }

TEST(CarInteraction, OffersTheButtonsOfEachCase) {
  const ButtonCase cases[] = {
      {"not owned", false, nothing, nullptr, false},
      {"bought, at the seller", true, nothing, &DrivingFlow::carEnterBtn, false},
      {"owned, driven away", true, moved_away, &DrivingFlow::directenterBtn, false},
      {"slots full, holds none", true, slots_full, nullptr, true},
      {"slots full, holds one", true, slots_full_holding_it, &DrivingFlow::directenterBtn, false},
      {"listed and parked", true, listed_and_parked, &DrivingFlow::aftersalePutBtn, false},
      {"won at auction", true, at_auction, &DrivingFlow::auctioncarMovePanel, false},
  };
  for (const ButtonCase& c : cases) {
    SCOPED_TRACE(c.name);
    DrivingTown t;
    if (c.owned) t.own(0);
    c.arrange(t);
    t.walk_to(0);
    GameManager& gm = t.gm();
    DrivingFlow& driving = t.driving();
    // The car at hand is set even when it is not owned; ownership decides the buttons, not the
    // contact.
    EXPECT_EQ(gm.carEnterId, 0);
    for (ObjectId DrivingFlow::*b : {&DrivingFlow::carEnterBtn, &DrivingFlow::directenterBtn,
                                     &DrivingFlow::aftersalePutBtn, &DrivingFlow::auctioncarMovePanel}) {
      // A null `shows` equals none of the four members, so those cases expect all four buttons
      // hidden.
      EXPECT_EQ(t.shown(driving.*b), b == c.shows) << t.world.get(driving.*b).name;
    }
    EXPECT_EQ(t.shown(gm.noSlotAvailbePanel), c.no_slot_panel);
    t.walk_away();
    EXPECT_FALSE(t.shown(driving.carEnterBtn) || t.shown(driving.directenterBtn) || t.shown(driving.auctioncarMovePanel));
  }
}

// --- getting in ------------------------------------------------------------------------

TEST(EnterInCar, ReachesDrivingAtTheTimedStepsWithPoseSlotAndKeys) {
  DrivingTown t;
  t.own(0);
  t.walk_to(0);
  t.driving().EnterInCar();
  VCarEnterExit& v = t.enter_exit();
  EXPECT_TRUE(v.isGettingInCar);
  t.seconds(2.5);
  EXPECT_FALSE(v.isDriving) << "seated only after 1.1 + 0.5 + 1 s";
  // The body stays kinematic through the sequence, so physics cannot move the car while the
  // character gets in.
  EXPECT_TRUE(t.body(0).is_kinematic);
  t.seconds(0.2);
  EXPECT_TRUE(v.isDriving);
  EXPECT_TRUE(t.gm().isDriving);
  EXPECT_TRUE(v.avatarDriver()->enabled() && v.drivingPose()->enabled() && v.VehicleRefernce()->enabled());
  EXPECT_EQ(v.VehicleRefernce()->car, t.car(0).id());
  EXPECT_EQ(v.avatarDriver()->references.Steering, t.car(0).get_component<VCarControl>()->pose.Steering);
  EXPECT_FALSE(v.CharCtrl->enabled()) << "the walking controller is off in the car";
  EXPECT_TRUE(t.shown(t.driving().carExitButton));
  EXPECT_TRUE(t.controller(0).enabled());
  EXPECT_EQ(t.world.system<VehicleSettings>().player_car(), t.car(0).id());
  EXPECT_EQ(t.slot(0).equippedCarID1, 0) << "the first free slot is reserved";
  // The slot's place is already saved as the car's position, before the car has ever been parked
  // there.
  EXPECT_FLOAT_EQ(t.store().get_float(t.car_check(0).positionx), t.slot(0).object().position().x);
  t.seconds(0.4);
  EXPECT_FALSE(t.body(0).is_kinematic) << "released 3 s after the button";
  EXPECT_EQ(t.events_named("car_drive_" + t.gm().car(0).carName), 1);
}

TEST(EnterInCar, PausedGameFreezesTheGetInButTheRealTimeReleaseFires) {
  DrivingTown t;
  t.own(0);
  t.walk_to(0);
  t.driving().EnterInCar();
  // The seating steps run on scaled time and stop here, while the body's release counts real time
  // and comes due after 3 of the 4 seconds.
  t.world.time().time_scale = 0.0;
  t.seconds(4.0);
  EXPECT_TRUE(t.enter_exit().isGettingInCar);
  EXPECT_FALSE(t.enter_exit().isDriving);
  EXPECT_FALSE(t.body(0).is_kinematic);
  t.world.time().time_scale = 1.0;
  // The whole 2.6 s sequence is still ahead, as no scaled time passed during the pause.
  t.seconds(2.7);
  EXPECT_TRUE(t.enter_exit().isDriving);
}

TEST(EnterInCar, IgnoredUnlessTheCharacterWalksIdle) {
  DrivingTown t;
  t.own(0);
  t.walk_to(0);
  t.driving().EnterInCar();
  t.ticks(10);
  t.driving().EnterInCar();   // a second press while getting in
  t.seconds(3.0);
  t.driving().EnterInCar();   // and one at the wheel
  // A press that was accepted would add another event, so one event proves the other two were
  // ignored.
  EXPECT_EQ(t.events_named("car_drive_" + t.gm().car(0).carName), 1);
  EXPECT_EQ(t.driving().drivenCarId, 0);
}

TEST(EnterInCar, AnotherCarsTriggerMidSequenceNeverTouchesTheWrongCar) {
  DrivingTown t;
  t.own(0);
  t.walk_to(0);
  t.driving().EnterInCar();
  // A third of a second in: the sequence has started but neither seating nor release has happened.
  t.ticks(20);
  t.gm().carEnterId = 1;   // a customer touch or another car's trigger
  // Past the 3 s release, so every timed step has run with the wrong car at hand.
  t.seconds(3.2);
  EXPECT_EQ(t.slot(0).equippedCarID1, 0);
  EXPECT_FALSE(t.body(0).is_kinematic);
  EXPECT_TRUE(t.body(1).is_kinematic);
  EXPECT_TRUE(t.controller(0).enabled());
  EXPECT_FALSE(t.controller(1).enabled());
  t.driving().ExitCar();
  EXPECT_TRUE(t.body(0).is_kinematic) << "the driven car is parked, not car 1";
  EXPECT_FALSE(t.controller(0).enabled());
}

// The small map and the weather's render camera follow whoever travels.
TEST(EnterInCar, HandsTheSmallMapAndTheWeatherCameraToTheCarAndExitHandsThemBack) {
  DrivingTown t;
  const WeatherSystem& weather = *t.world.component<WeatherSystem>(t.gm().weatherSystem);
  const MiniMap& map = *t.world.find_component<MiniMap>();
  const MapRoute& route = *t.world.component<MapRoute>(t.gm().mapRoutes);
  // A traveller is followed when both its map marker and its map camera are on.
  const auto followed = [&](GameObject& o) {
    return o.get_component<MapItem>()->enabled() && o.get_component<MapCamera>()->enabled();
  };
  const ObjectId walker_camera = t.driving().playerCamera1;
  ASSERT_TRUE(walker_camera);
  EXPECT_EQ(weather.render_camera(), walker_camera);
  EXPECT_EQ(map.shown_camera(), t.character().id());

  t.own(0);
  t.walk_to(0);
  t.driving().EnterInCar();
  // No tick since the button: the map changes hands at once, while the weather camera waits for
  // the release at 3 s.
  EXPECT_EQ(map.shown_camera(), t.car(0).id());
  EXPECT_EQ(route.start_point, t.car(0).id());
  EXPECT_TRUE(followed(t.car(0)));
  EXPECT_FALSE(followed(t.character()));
  t.seconds(2.8);
  EXPECT_EQ(weather.render_camera(), walker_camera) << "until the body is released";
  t.seconds(0.4);
  EXPECT_EQ(weather.render_camera(), t.controller(0).car_camera()->id());

  t.driving().ExitCar();
  // On the way out nothing waits: cameras, map and route are back before the next tick.
  EXPECT_EQ(weather.render_camera(), walker_camera);
  EXPECT_EQ(map.shown_camera(), t.character().id());
  EXPECT_EQ(route.start_point, t.character().id());
  EXPECT_TRUE(followed(t.character()));
  EXPECT_FALSE(followed(t.car(0)));
}

TEST(ExitCar, RestoresWalkingAtTheTimedStepsAndCancelsThePendingRelease) {
  DrivingTown t;
  t.own(0);
  t.walk_to(0);
  t.driving().EnterInCar();
  // Seated at 2.6 s with the release due at 3 s, so the exit falls between the two.
  t.seconds(2.7);
  t.driving().ExitCar();   // before the 3 s release
  EXPECT_FALSE(t.enter_exit().isDriving);
  EXPECT_TRUE(t.body(0).is_kinematic);
  // The steps add up to 1.58 s: at 1.5 s the character is still held, at 1.7 s it walks again.
  t.seconds(1.5);
  EXPECT_TRUE(t.character().get_component<RigidBody>()->is_kinematic) << "out after 0.3 + 0.5 + 0.38 + 0.4 s";
  t.seconds(0.2);
  EXPECT_FALSE(t.character().get_component<RigidBody>()->is_kinematic);
  EXPECT_TRUE(t.body(0).is_kinematic) << "the cancelled release never fires";
  // The character must not stay attached to the car, or it would be carried along by the next
  // drive.
  EXPECT_FALSE(t.character().parent());
  EXPECT_TRUE(t.shown(t.gm().controls[1]));
  EXPECT_FALSE(t.shown(t.driving().carExitButton));
  t.driving().ExitCar();   // not driving: nothing
  EXPECT_EQ(t.driving().drivenCarId, -1);
}

TEST(ExitCar, ACarParkedInAnotherSlotKeepsThatPlaceAfterAReload) {
  DrivingTown t;
  t.drive(0);
  ASSERT_EQ(t.slot(0).equippedCarID1, 0);
  const Vec3 place = t.slot(2).object().position();
  // Set 0.3 m above the slot, then given a few ticks to touch its volume, so that the exit finds
  // the car in slot 2 instead of its reserved slot 0.
  t.body(0).teleport(place + Vec3{0.0f, 0.3f, 0.0f}, t.slot(2).object().rotation());
  t.ticks(5);
  t.driving().ExitCar();
  t.seconds(2.0);
  EXPECT_EQ(t.slot(2).equippedCarID1, 0);
  EXPECT_EQ(t.slot(0).equippedCarID1, -1) << "one slot per car";
  // The reload rebuilds the scene from the store, so what follows shows that the new place was
  // saved.
  t.load();
  t.seconds(0.5);
  EXPECT_NEAR(glm::distance(t.car(0).position(), place), 0.0f, 0.01f);
  EXPECT_EQ(t.slot(2).equippedCarID1, 0);
}

// --- recovery --------------------------------------------------------------------------

TEST(Recovery, ResetCarOnlyWithAWheelOnTheGround) {
  DrivingTown t;
  t.drive(0);
  t.seconds(1.0);
  RigidBody& rb = t.body(0);
  rb.teleport(t.car(0).position(), quat_from_euler_degrees({0.0f, 30.0f, 170.0f}));   // on its roof
  t.seconds(1.5);
  const Vec3 before = t.car(0).position();
  // The roll may end with a wheel touching, so the refusal is checked only when none does.
  if (!t.controller(0).is_grounded()) {
    t.driving().ResetCar();
    EXPECT_EQ(t.car(0).position(), before) << "no wheel on the ground: nothing";
  }
  rb.teleport(before, quat_from_euler_degrees({0.0f, 30.0f, 8.0f}));
  t.seconds(1.0);
  ASSERT_TRUE(t.controller(0).is_grounded());
  // Read after the car has settled, because the reset lifts it 2 m from where it stands, levels it
  // and keeps its heading.
  const Vec3 at = t.car(0).position();
  const float yaw = t.car(0).euler_angles().y;
  t.driving().ResetCar();
  EXPECT_NEAR(t.car(0).position().y, at.y + 2.0f, 1e-3f);
  EXPECT_NEAR(t.car(0).euler_angles().x, 0.0f, 1e-3f);
  EXPECT_NEAR(t.car(0).euler_angles().z, 0.0f, 1e-3f);
  EXPECT_NEAR(t.car(0).euler_angles().y, yaw, 1e-2f);
  EXPECT_EQ(rb.velocity(), Vec3{});
}

TEST(Recovery, RestartAfterfallRespawnsAtTheNearestWaypointOrWarns) {
  DrivingTown t;
  t.drive(0);
  // About 14 m from the waypoint at (100, 0.5, 60), and moving, so both the jump and the cleared
  // velocity show.
  t.body(0).teleport({90.0f, 0.5f, 70.0f}, kQuatIdentity);
  t.body(0).set_velocity({5.0f, 0.0f, 0.0f});
  t.driving().RestartAfterfall();
  EXPECT_EQ(t.car(0).position(), (Vec3{100.0f, 0.5f, 60.0f}));
  EXPECT_EQ(t.body(0).velocity(), Vec3{});
  EXPECT_TRUE(t.logged("Respawned at waypoint: (100, 0.5, 60)"));
  t.driving().waypoints.clear();
  t.driving().RestartAfterfall();
  EXPECT_TRUE(t.logged("No waypoints assigned!"));
}

// --- the physical drive ------------------------------------------------------------------

// Distance the road preset implies for t seconds of full throttle from standstill:
// engine force fading to 0 at top speed, rolling resistance and air drag.
float tuned_distance(const HandlingPreset& p, float mass, double seconds) {
  constexpr double g = 9.81, rolling = 0.015, air = 0.42, dt = 1.0 / 600.0;
  // Top speed is given in km/h; dividing by 3.6 gives m/s.
  const double top = p.top_speed / 3.6;
  double v = 0.0, x = 0.0;
  for (double s = 0.0; s < seconds; s += dt) {
    // The engine term stops at 0 above top speed instead of turning into a brake.
    const double force = p.engine_force * std::max(0.0, 1.0 - v / top) - rolling * mass * g - air * v * v;
    // Resistance can stop the car but not push it backwards, hence the floor at 0. The step of
    // 1/600 s is ten times finer than a tick.
    v = std::max(0.0, v + force / mass * dt);
    x += v * dt;
  }
  return static_cast<float>(x);
}

TEST(PhysicalDrive, ThrottleOnTheMainRoadCoversTheTunedDistanceAndAWallCrashIsReported) {
  DrivingTown t;
  t.drive(0);
  GameObject& road = *t.world.find_any_by_name("MainRoad");
  t.body(0).teleport(road.position() + Vec3{0.0f, 0.4f, 0.0f}, road.rotation());
  t.seconds(1.0);   // settle on the springs
  const Vec3 start = t.car(0).position();
  t.world.set_input("throttle", true);
  t.ticks(5 * 60);
  t.world.set_input("throttle", false);
  const float driven = glm::distance(t.car(0).position(), start);
  // The preset is the one the car is using; mass and time must match the car and the 300 ticks
  // above for the 10 % margin to mean anything.
  const float expected = tuned_distance(t.world.system<VehicleSettings>().selected(), 1200.0f, 5.0);
  EXPECT_NEAR(driven, expected, expected * 0.1f);
  EXPECT_LT(std::fabs(t.car(0).position().z - start.z), 1.0f) << "straight along the road";

  CarImpact& impact = *t.car(0).get_component<CarImpact>();
  float reported = 0.0f;
  impact.onImpact.add_listener([&](float speed) { reported = speed; });
  // Also covers the drop onto the road and the settling, which must not count as impacts.
  ASSERT_EQ(impact.impactCount, 0) << "driving on the road is no crash";
  GameObject& wall = *t.world.find_any_by_name("RoadEndWall");
  // 12 m short of the wall at 15 m/s: contact comes within 0.8 s, inside the 1.5 s waited, with
  // little time to lose speed.
  t.body(0).teleport(wall.position() + Vec3{-12.0f, -1.1f, 0.0f}, road.rotation());
  t.body(0).set_velocity({15.0f, 0.0f, 0.0f});
  t.seconds(1.5);
  EXPECT_EQ(impact.impactCount, 1);
  EXPECT_EQ(impact.lastImpactWith, "RoadEndWall");
  EXPECT_NEAR(reported, 15.0f, 0.6f);
  EXPECT_EQ(reported, impact.lastImpactSpeed);
}

}  // namespace
}  // namespace dealership
