/*
 * Tests route planning over a road grid and the minimap that shows it. A Town joins the roads, a
 * car as the route's start and a tappable marker as its destination. The route is planned when
 * calculation starts and again as the world ticks, until it is stopped. The minimap tests record
 * hook calls in a list, so that their order relative to the map switching can be checked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/nav/graph_fixture.h"
#include "platform/packages/minimap/map_route.h"
#include "platform/packages/minimap/minimap.h"
#include "platform/physics/physics_fixture.h"

namespace dealership {
namespace {

// The street grid as roads, a car near corner 0 and a destination marker near corner 8.
struct Town {
  World world;
  GameObject& car = world.create("Car");
  GameObject& marker = world.create("minimap (1)");
  GameObject& route_object = world.create("MapRoutes");
  MapRoute& route = route_object.add_component<MapRoute>();

  Town() {
    world.system<RoadNetwork>().set_roads(testing::street_grid());
    car.set_position({-3.0f, 0.0f, 2.0f});
    marker.set_position({203.0f, 0.0f, 198.0f});
    marker.add_component<MapItem>().tappable = true;
    route.start_point = car.id();
    route.destination_point = marker.id();
  }
};

// The remainder is the signed distance to the nearest multiple of 100, so points just below a
// street line pass as well as points just above it. One coordinate on a line is enough.
bool on_a_street(Vec3 p) {
  return std::abs(std::remainder(p.x, 100.0f)) < 0.01f || std::abs(std::remainder(p.z, 100.0f)) < 0.01f;
}

TEST(MapRoute, GoesAlongTheRoadsAndIsShortest) {
  Town t;
  t.route.start_calculating();
  const std::vector<Vec3>& points = t.route.points();
  ASSERT_GE(points.size(), 3u);
  EXPECT_EQ(points.front(), t.car.position());
  EXPECT_EQ(points.back(), t.marker.position());
  // The first and last points are skipped because the car and the marker stand off the streets.
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    EXPECT_TRUE(on_a_street(points[i])) << i;
    // Road to road: one coordinate stays put, so no corner is cut across a block.
    if (i + 2 < points.size()) {
      EXPECT_TRUE(points[i].x == points[i + 1].x || points[i].z == points[i + 1].z) << i;
    }
  }
  const float ends = glm::distance(points[0], points[1]) + glm::distance(points[points.size() - 2], points.back());
  // Without the two legs to and from the road, 200 m along x and 200 m along z remain.
  EXPECT_NEAR(t.route.length() - ends, 400.0f, 0.01f) << "the shortest way over the grid";

  // The car drives on: the route is planned again from where it is.
  t.car.set_position({200.0f, 0.0f, 2.0f});
  t.world.tick();
  EXPECT_EQ(t.route.points().front(), t.car.position());
  // The expected path goes 2 m to the corner at (200, 0, 0), 200 m up the street and then about
  // 3.6 m to the marker, some 205.6 m in all.
  EXPECT_NEAR(t.route.length(), 2.0f + 200.0f + glm::distance(Vec3(200, 0, 200), t.marker.position()), 0.01f);

  t.route.stop_calculating();
  EXPECT_TRUE(t.route.points().empty());
  t.world.tick();
  EXPECT_TRUE(t.route.points().empty()) << "stopped routes stay off";
}

TEST(MapRoute, UnreachableOrMissingPointsGiveNoRoute) {
  Town t;
  t.marker.set_position({498.0f, 0.0f, 501.0f});   // by the lone node
  t.route.start_calculating();
  EXPECT_TRUE(t.route.unreachable());
  t.world.destroy(t.marker.id());
  t.world.tick();
  t.world.tick();
  EXPECT_TRUE(t.route.points().empty());
  const std::vector<RouteWaypoint> waypoints = t.world.system<RoadNetwork>().waypoints();
  ASSERT_EQ(waypoints.size(), 10u);
  // Nine grid nodes and the lone one make ten. With three nodes to a row, index 5 is row 1, column
  // 2, hence z = 100 and x = 200.
  EXPECT_EQ(waypoints[5].position, Vec3(200.0f, 0.0f, 100.0f));
}

TEST(MiniMap, FullScreenHooksRunFirstAndTapsGiveTheMarker) {
  Town t;
  MiniMap& map = t.world.create("MiniMap").add_component<MiniMap>();
  GameObject& small = t.world.create("SmallMap");
  GameObject& full = t.world.create("FullScreenMap");
  full.set_active(false);
  map.small_map = small.id();
  map.full_screen_map = full.id();
  std::vector<std::string> said;
  // Each hook notes whether the full map is active at the moment of the call, so a hook that ran
  // after the switch would leave a "late" entry in the list.
  map.on_open_full_screen = [&] { said.push_back(full.active_self() ? "open late" : "open"); };
  map.on_close_full_screen = [&] { said.push_back(full.active_self() ? "close" : "close late"); };
  map.on_marker_tapped = [&](GameObject& m) { said.push_back("tap " + m.name); };

  map.open_full_screen();
  EXPECT_TRUE(map.is_full_screen());
  EXPECT_TRUE(full.active_self());
  EXPECT_FALSE(small.active_self());
  // The tap is about 10.6 m from the marker on the ground plane but 30 m above it, so it hits only
  // if height is ignored.
  EXPECT_EQ(map.tap_at({195.0f, 30.0f, 205.0f}), t.marker.id()) << "height does not count";
  EXPECT_EQ(map.tap_at({100.0f, 0.0f, 100.0f}), ObjectId{}) << "empty map space";
  t.marker.get_component<MapItem>()->set_enabled(false);
  EXPECT_EQ(map.tap_at(t.marker.position()), ObjectId{}) << "a switched-off item is not there";
  map.close_full_screen();
  EXPECT_TRUE(small.active_self());
  EXPECT_FALSE(full.active_self());
  // The single tap entry also shows that the two taps that found nothing did not call the hook.
  EXPECT_EQ(said, (std::vector<std::string>{"open", "tap minimap (1)", "close"}));

  GameObject& cam = t.world.create("CarMapCamera", t.car.id());
  cam.add_component<MapCamera>();
  map.show_camera(cam.id());
  EXPECT_EQ(map.shown_camera(), cam.id());
}

}  // namespace
}  // namespace dealership
