// The town's minimap route: GameManager hides it on arrival.
#include <gtest/gtest.h>

#include "platform/packages/minimap/map_route.h"
#include "scenes/town_fixture.h"

namespace dealership {
namespace {

TEST(TownRoutes, TheRoadGraphIsSetWhenTheTownIsBuilt) {
  testing::Town town;
  EXPECT_FALSE(town.world.system<RoadNetwork>().waypoints().empty());
}

// A route shown over the roads is hidden, and no longer followed, once its start point
// (the travelling car or character) comes within 7 units of the destination.
TEST(TownRoutes, ArrivingWithinSevenUnitsHidesTheRoute) {
  testing::Town town;
  GameManager& gm = town.gm();
  GameObject& shown = town.world.get(gm.mapRoutes);
  MapRoute* route = shown.get_component<MapRoute>();
  ASSERT_NE(route, nullptr);
  GameObject& start = town.world.get(route->start_point);
  GameObject& end = town.world.get(route->destination_point);
  start.set_position({0.0f, 0.0f, 20.0f});   // on the office road
  end.set_position({100.0f, 0.0f, 60.0f});   // the east junction
  shown.set_active(true);
  route->start_calculating();
  gm.gpsstar = true;
  town.world.tick();
  EXPECT_GT(route->points().size(), 2u) << "the route follows the roads";
  EXPECT_GE(route->length(), 100.0f + 40.0f);

  struct Step {
    Vec3 at;
    bool followed;
  };
  // 7.5 then exactly 7 units short of the destination.
  for (const Step& s : {Step{{100.0f, 0.0f, 52.5f}, true}, Step{{100.0f, 0.0f, 53.0f}, false}}) {
    start.set_position(s.at);
    town.world.tick();
    EXPECT_EQ(gm.gpsstar, s.followed) << s.at.z;
    EXPECT_EQ(shown.active_self(), s.followed) << s.at.z;
  }
  // Not followed any more: showing it again leaves it shown.
  shown.set_active(true);
  town.world.tick();
  EXPECT_TRUE(shown.active_self());
}

}  // namespace
}  // namespace dealership
