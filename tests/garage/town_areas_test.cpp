// The town's areas and edge with real physics: a driven car crossing them.
#include <gtest/gtest.h>

#include "garage/car_impact.h"
#include "garage/driving_fixture.h"
#include "garage/town_edge.h"
#include "workshop/garge_area.h"

namespace dealership {
namespace {

using testing::DrivingTown;

// Runs the car at `speed` m/s along +Z from `from` for `seconds`.
void drive_through(DrivingTown& t, int car, Vec3 from, float speed, double seconds) {
  t.car(car).set_position(from);
  t.car(car).set_euler_angles({});
  t.world.tick();
  t.body(car).set_velocity({0.0f, 0.0f, speed});
  t.seconds(seconds);
}

// The workshop's entrance (still to come) shows its exit when it takes a car in; the
// car leaving through it is back from the workshop, and a reload puts it in its slot.
TEST(TownAreas, LeavingByTheWorkshopExitRestoresTheSlotPlaceAndClosesTheExit) {
  DrivingTown t;
  t.drive(0);
  t.seconds(0.5);   // the body's release
  ASSERT_FALSE(t.body(0).is_kinematic);
  const CarBuyCheck& check = t.car_check(0);
  const CarData& entry = t.gm().car(0);
  t.store().set_float(check.positionx, 999.0f);   // wherever the workshop left it
  t.store().set_int(entry.garageSlotEntryCheck, 0);
  t.world.set_active(t.gm().garageExitPoint, true);
  GargeArea& bay = *t.world.component<GargeArea>(t.gm().garageMaincollider);
  bay.equipSlot = true;

  const Vec3 exit = t.world.get(t.gm().garageExitPoint).position();
  drive_through(t, 0, exit + Vec3{0.0f, 0.4f, -1.0f}, 8.0f, 1.5);
  EXPECT_FALSE(t.shown(t.gm().garageExitPoint));
  EXPECT_FALSE(bay.equipSlot);
  EXPECT_EQ(t.store().get_int(entry.garageSlotEntryCheck), 1);
  EXPECT_EQ(t.store().get_int(entry.garageSlot), 0);
  const std::size_t held = static_cast<std::size_t>(slots::holding(t.gm(), 0));
  EXPECT_FLOAT_EQ(t.store().get_float(check.positionx), t.slot(held).object().position().x);
}

// --- the town's edge ----------------------------------------------------------------

struct OutsideCase {
  const char* where;
  Vec3 at;
  int bus_stop;   // the nearest one
};

TEST(TownEdge, AWalkerOutsideGoesBackToTheNearestBusStop) {
  const OutsideCase cases[] = {
      {"east of the fence", {200.0f, 0.0f, 50.0f}, 4},
      {"west of the fence", {-200.0f, 0.0f, 70.0f}, 0},
      {"south of the fence", {0.0f, 0.0f, -100.0f}, 1},
      {"fallen under the town", {0.0f, -40.0f, 100.0f}, 3},
  };
  for (const OutsideCase& c : cases) {
    SCOPED_TRACE(c.where);
    DrivingTown t;
    const TownEdge& edge = t.flow<TownEdge>();
    ASSERT_EQ(edge.characterTelePortPoint.size(), 5u);
    t.character().set_position(c.at);
    t.ticks(1);
    const GameObject& stop = t.world.get(edge.characterTelePortPoint[static_cast<std::size_t>(c.bus_stop)]);
    EXPECT_LT(glm::distance(t.character().position(), stop.position()), 1e-3f);
  }
  DrivingTown t;
  const Vec3 inside{-150.0f, 0.0f, 60.0f};   // the far end of the main road
  t.character().set_position(inside);
  t.ticks(1);
  EXPECT_LT(glm::distance(t.character().position(), inside), 0.1f) << "inside the edge nobody is moved";
}

TEST(TownEdge, ADrivenCarOutsideGoesBackToTheNearestRoadWaypointStandingStill) {
  DrivingTown t;
  t.drive(0);
  t.seconds(0.5);
  t.car(0).set_position({250.0f, 0.5f, 62.0f});
  t.body(0).set_velocity({20.0f, 0.0f, 0.0f});
  t.ticks(1);
  EXPECT_LT(glm::distance(t.car(0).position(), Vec3(100.0f, 0.5f, 60.0f)), 1e-3f);
  EXPECT_EQ(t.body(0).velocity(), Vec3(0.0f));
  EXPECT_TRUE(t.gm().isDriving);
  EXPECT_TRUE(t.enter_exit().isDriving) << "the driver rides along, not to a bus stop";
}

TEST(TownEdge, TheFenceStopsACarDrivenAtIt) {
  DrivingTown t;
  t.drive(0);
  t.seconds(0.5);
  // Off the main road's open west end, towards the fence.
  t.car(0).set_position({-140.0f, 0.4f, 60.0f});
  t.car(0).set_euler_angles({0.0f, 270.0f, 0.0f});
  t.ticks(1);
  t.body(0).set_velocity({-15.0f, 0.0f, 0.0f});
  t.seconds(3.0);
  const float x = t.car(0).position().x;
  EXPECT_LT(x, -150.0f) << "not put back: the fence held it";
  EXPECT_GT(x, -162.0f) << "inside the fence";
  EXPECT_EQ(t.car(0).get_component<CarImpact>()->lastImpactWith.rfind("Fence_", 0), 0u);
}

}  // namespace
}  // namespace dealership
