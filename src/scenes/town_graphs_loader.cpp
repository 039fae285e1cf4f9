// assets/town_graphs.json -> TownGraphsDef, checked against the points of town.json.
#include <map>
#include <numeric>

#include "platform/text_format.h"
#include "scenes/json_fields.h"
#include "scenes/town_graphs_data.h"

namespace dealership {
namespace {

// Turns a graph written with text ids into one that uses positions in `nodes`. The first problem
// is recorded in `f` and ends the reading, which can leave `out` half filled, so callers must test
// `f.ok()` before using it.
void read_graph(JsonFields& f, const Json& doc, const std::string& key, NamedGraphDef& out) {
  const Json* graph = f.object(doc, "", key);
  const Json* nodes = graph ? f.array(*graph, key, "nodes", 1) : nullptr;
  std::map<std::string, std::size_t> index;
  for (std::size_t i = 0; nodes && i < nodes->Size() && f.ok(); ++i) {
    const std::string at = JsonFields::index(key + ".nodes", i);
    std::string id;
    Vec3 position{};
    f.read((*nodes)[i], at, "id", id);
    f.read((*nodes)[i], at, "position", position);
    if (!f.ok()) break;
    if (id.empty()) return f.fail(JsonFields::join(at, "id"), "must not be empty");
    // emplace leaves an existing entry alone, so on a repeated id `it` still points at the earlier
    // node. That is how the message can name both places.
    auto [it, fresh] = index.emplace(id, i);
    if (!fresh) {
      return f.fail(JsonFields::join(at, "id"),
                    "duplicate id '" + id + "', also at " + JsonFields::index(key + ".nodes", it->second));
    }
    // `ids` and `nodes` grow together, so one index serves both; the checks below rely on this to
    // name a node in their messages.
    out.ids.push_back(id);
    out.graph.nodes.push_back(position);
  }
  // Dereferencing `graph` relies on `f` having failed whenever the section was not found. The same
  // test skips the edges after the node loop has broken off on a bad node.
  const Json* edges = f.ok() ? f.array(*graph, key, "edges") : nullptr;
  for (std::size_t e = 0; edges && e < edges->Size() && f.ok(); ++e) {
    const std::string at = JsonFields::index(key + ".edges", e);
    const Json& pair = (*edges)[e];
    if (!pair.IsArray() || pair.Size() != 2 || !pair[0].IsString() || !pair[1].IsString()) {
      return f.fail(at, "expected [\"from id\", \"to id\"]");
    }
    // Both ends are looked up among nodes already read in full, so an edge may name any node
    // whatever its place in the list.
    int ends[2] = {};
    for (std::size_t side = 0; side < 2; ++side) {
      const auto it = index.find(json_text(pair[side]));
      if (it == index.end()) {
        return f.fail(JsonFields::index(at, side), "unknown node '" + json_text(pair[side]) + "'");
      }
      ends[side] = static_cast<int>(it->second);
    }
    if (ends[0] == ends[1]) return f.fail(at, "joins node '" + out.ids[ends[0]] + "' to itself");
    out.graph.edges.push_back({ends[0], ends[1], false});
  }
}

// Which connected piece each node belongs to (edges count both ways).
std::vector<std::size_t> pieces_of(const WaypointGraphDef& g) {
  // Union-find: each node begins as its own root, and each edge hangs one root under another.
  std::vector<std::size_t> root(g.nodes.size());
  std::iota(root.begin(), root.end(), 0);
  // Follows parents up to the root and points each visited node at its grandparent on the way,
  // which keeps later searches short.
  auto find = [&](std::size_t n) {
    while (root[n] != n) n = root[n] = root[root[n]];
    return n;
  };
  for (const WaypointEdge& e : g.edges) root[find(e.from)] = find(e.to);
  // Flattens the result so that two nodes are connected exactly when their values are equal. The
  // value is a node index, not a running count: four nodes with edges 0-1 and 2-3 give 1, 1, 3, 3.
  for (std::size_t n = 0; n < root.size(); ++n) root[n] = find(n);
  return root;
}

// A start and an end that must be joined on the walk graph. The two texts serve only the error
// messages.
struct WalkNeed {
  std::string from_where;   // "town.json offices[0].entrance"
  Vec3 from;
  std::string to_where;
  Vec3 to;
};

std::vector<WalkNeed> walks_needed(const TownDef& town, const TownGraphsDef& graphs) {
  std::vector<WalkNeed> out;
  // Customers: from their office's entrance to each of its stand points (the slots).
  for (std::size_t o = 0; o < town.offices.size(); ++o) {
    const OfficeDef& office = town.offices[o];
    const std::string at = "town.json " + JsonFields::index("offices", o);
    for (std::size_t s = 0; s < office.slots.size(); ++s) {
      // One walk per slot, all from the same entrance: an office with three slots adds three
      // needs, the second ending at "offices[0].slots[1].pose" for the first office.
      out.push_back({at + ".entrance", office.entrance.position,
                     JsonFields::index(at + ".slots", s) + ".pose", office.slots[s].pose.position});
    }
  }
  // Sellers: from their buy point to where they walk off to.
  for (std::size_t i = 0; i < town.cars.size() && i < graphs.sellerMovePoints.size(); ++i) {
    // An empty point means the car has no seller, so there is no walk to check.
    if (!graphs.sellerMovePoints[i]) continue;
    out.push_back({"town.json " + JsonFields::index("cars", i) + ".buyPoint", town.cars[i].buyPoint.position,
                   "sellerWalkOff of '" + town.cars[i].name + "'", *graphs.sellerMovePoints[i]});
  }
  return out;
}

// The walk graph may lie in several pieces, as long as both ends of each needed walk fall in the
// same one. This is looser than check_roads, which wants a single piece.
void check_walks(JsonFields& f, const TownDef& town, const TownGraphsDef& graphs) {
  const WaypointGraph walk(graphs.walkGraph.graph);
  const std::vector<std::size_t> piece = pieces_of(graphs.walkGraph.graph);
  // Finds the node nearest to a point and fails if it is too far; a gap of exactly 12 metres still
  // passes. The node is returned even after a failure, so the caller has to test `f.ok()` before
  // trusting it.
  auto snap = [&](const std::string& where, Vec3 p) {
    const int n = walk.nearest_node(p);
    const float gap = glm::distance(walk.nodes()[n], p);
    if (gap > kWalkSnapDistance) {
      f.fail("walkGraph", where + " " + format_point(p) + " is " + format_number(gap) + " m from the nearest node '" +
                              graphs.walkGraph.ids[n] + "' (at most " + format_number(kWalkSnapDistance) + ")");
    }
    return n;
  };
  for (const WalkNeed& need : walks_needed(town, graphs)) {
    const int a = snap(need.from_where, need.from);
    const int b = snap(need.to_where, need.to);
    // Tested after both snaps, so a point too far away is reported as such and not as a missing
    // walk.
    if (!f.ok()) return;
    if (piece[a] != piece[b]) {
      return f.fail("walkGraph", "no walk from " + need.from_where + " (node '" + graphs.walkGraph.ids[a] +
                                     "') to " + need.to_where + " (node '" + graphs.walkGraph.ids[b] + "')");
    }
  }
}

void check_roads(JsonFields& f, const NamedGraphDef& roads) {
  const std::vector<std::size_t> piece = pieces_of(roads.graph);
  // Comparing with node 0 alone is enough: if each node shares its piece, they all share one. The
  // loop ends at the first stray node.
  for (std::size_t n = 1; n < piece.size() && f.ok(); ++n) {
    if (piece[n] == piece[0]) continue;
    f.fail(JsonFields::index("roadGraph.nodes", n),
           "road node '" + roads.ids[n] + "' is not connected to '" + roads.ids[0] + "'");
  }
}

void read_walk_off(JsonFields& f, const Json& doc, const TownDef& town, TownGraphsDef& graphs) {
  // One empty entry per town car, so the list can be indexed by catalogue position whatever the
  // order of entries in the file.
  graphs.sellerMovePoints.assign(town.cars.size(), std::nullopt);
  std::map<std::string, std::size_t> car_index;
  for (std::size_t i = 0; i < town.cars.size(); ++i) car_index.emplace(town.cars[i].name, i);
  // Remembers which entry first named a car, so that a second one is refused with the earlier
  // place in the message instead of overwriting its point.
  std::map<std::size_t, std::size_t> seen;   // car index -> entry
  const Json* list = f.array(doc, "", "sellerWalkOff");
  for (std::size_t e = 0; list && e < list->Size() && f.ok(); ++e) {
    const std::string at = JsonFields::index("sellerWalkOff", e);
    std::string car;
    Vec3 point{};
    f.read((*list)[e], at, "car", car);
    f.read((*list)[e], at, "movePoint", point);
    if (!f.ok()) return;
    const auto it = car_index.find(car);
    if (it == car_index.end()) return f.fail(JsonFields::join(at, "car"), "no town.json car named '" + car + "'");
    if (!town.cars[it->second].hasSeller) {
      return f.fail(JsonFields::join(at, "car"), "'" + car + "' has no seller (town.json hasSeller)");
    }
    auto [prev, fresh] = seen.emplace(it->second, e);
    if (!fresh) {
      return f.fail(JsonFields::join(at, "car"),
                    "'" + car + "' is also at " + JsonFields::index("sellerWalkOff", prev->second));
    }
    graphs.sellerMovePoints[it->second] = point;
  }
  // The loop above refuses points for cars without a seller; this one refuses sellers without a
  // point. Once both pass, a car has a point exactly when `hasSeller` is true.
  for (std::size_t i = 0; i < town.cars.size() && f.ok(); ++i) {
    if (town.cars[i].hasSeller && !graphs.sellerMovePoints[i]) {
      f.fail("sellerWalkOff", "no entry for '" + town.cars[i].name + "', whose seller must walk off");
    }
  }
}

}  // namespace

// Needs a town that is already loaded, since cars, offices and buy points are read from it. Each
// step runs only if the ones before it succeeded: walk-off points must be read before check_walks,
// which uses them as destinations. On failure the partly filled graphs are dropped and only the
// error is returned.
Loaded<TownGraphsDef> load_town_graphs(const std::filesystem::path& file, const TownDef& town) {
  // Messages use "assets/" and the bare file name, whatever folder `file` is really in.
  JsonFields f("assets/" + file.filename().string());
  const JsonDocument doc = parse_json_file(file.string(), f);
  TownGraphsDef graphs;
  if (f.ok()) read_graph(f, doc, "walkGraph", graphs.walkGraph);
  if (f.ok()) read_graph(f, doc, "roadGraph", graphs.roadGraph);
  if (f.ok()) read_walk_off(f, doc, town, graphs);
  if (f.ok()) check_roads(f, graphs.roadGraph);
  if (f.ok()) check_walks(f, town, graphs);
  if (!f.ok()) return {std::nullopt, f.error()};
  return {std::move(graphs), {}};
}

}  // namespace dealership
