/*
 * Prepares the sellers' walks and the map route once the town's cars and areas exist, since it
 * reads the seller ids and the mapRoutes id that those steps left in GameManager. With graph data
 * present it hands both graphs to their world subsystems and then fits out the sellers; the map
 * route is set up even without that data.
 */
#include "scenes/town_navigation.h"

#include "core/game_manager.h"
#include "platform/anim/animator.h"
#include "platform/nav/nav_agent.h"
#include "platform/packages/minimap/map_route.h"
#include "platform/scene/world.h"
#include "scenes/town_data.h"
#include "scenes/town_graphs_data.h"
#include "trade/buyer_move.h"

namespace dealership {
namespace {

void build_sellers(World& world, GameManager& gm, const GameData& data, ObjectId root) {
  const auto& points = data.townGraphs->sellerMovePoints;
  // One index means the same car in all three lists, so the loop ends at the shortest: 5 buyers, 4
  // move points and 5 cars handle cars 0 to 3.
  for (std::size_t i = 0; i < gm.buyer.size() && i < points.size() && i < data.town.cars.size(); ++i) {
    GameObject* seller = world.find(gm.buyer[i]);
    // A car without a seller holds an empty id in gm.buyer; skipping it here keeps later indices
    // matched.
    if (!seller || !points[i]) continue;
    GameObject& point = world.create(data.town.cars[i].name + "SellerMovePoint", root);
    point.set_position(*points[i]);
    if (!seller->get_component<Animator>()) seller->add_component<Animator>().default_state = "Idle";
    NavAgent& nav = seller->add_component<NavAgent>();
    nav.update_rotation = false;   // BuyerMove faces the way itself
    nav.set_enabled(false);
    BuyerMove& walker = seller->add_component<BuyerMove>();
    walker.movePoint = point.id();
    walker.set_enabled(false);
  }
}

void build_route(World& world, GameManager& gm, ObjectId root) {
  // Reuses whatever already exists and adds only what is missing: a hidden object recorded in
  // gm.mapRoutes earlier gains its MapRoute here and stays hidden.
  GameObject* shown = world.find(gm.mapRoutes);
  if (!shown) shown = &world.create("MapRoute", root);
  gm.mapRoutes = shown->id();
  MapRoute& route = shown->get_component<MapRoute>() ? *shown->get_component<MapRoute>()
                                                      : shown->add_component<MapRoute>();
  if (!world.find(route.start_point)) route.start_point = world.create("RouteStart", root).id();
  if (!world.find(route.destination_point)) route.destination_point = world.create("RouteEnd", root).id();
}

}  // namespace

void build_town_navigation(World& world, GameManager& gm, const GameData& data, ObjectId root) {
  if (data.townGraphs) {
    world.system<Navigation>().set_walk_graph(data.townGraphs->walkGraph.graph);
    world.system<RoadNetwork>().set_roads(data.townGraphs->roadGraph.graph);
    build_sellers(world, gm, data, root);
  }
  build_route(world, gm, root);
}

}  // namespace dealership
