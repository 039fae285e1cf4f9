// assets/town.json -> TownDef, and the checks that need both files.
#include <cmath>
#include <future>
#include <map>

#include "core/money.h"
#include "scenes/auction_data.h"
#include "scenes/driving_data.h"
#include "scenes/game_store_keys.h"
#include "scenes/json_fields.h"
#include "scenes/workshop_data.h"
#include "scenes/pose_reader.h"
#include "scenes/town_data.h"
#include "scenes/town_graphs_data.h"
#include "scenes/town_world_data.h"

namespace dealership {
namespace {

// Reads the town's description from JSON, checks it, and joins it with the other asset files into
// one GameData. A JsonFields reader for each file carries the error state: steps test ok() before
// they go on, and the loaders return either a value or the error text. load_town checks what
// town.json can prove alone, such as counts, ranges and places inside the edge. load_game_data
// then runs the checks that span files, above all that no two store keys are equal, whether
// written in a file or formed from a name. Order matters there: the town must be complete before
// the workshop, the town world and the graphs are read against it, and it is moved into the result
// last.
constexpr std::size_t kOffices = 2;
// The office label reads the first slot of the second office at this position.
constexpr std::size_t kMinSlots = 4;
constexpr std::size_t kWorkshopBays = 3;
constexpr float kFullTurn = 360.0f;   // degrees: a pose's yaw stays within one turn either way

void read_car(JsonFields& f, const Json& j, const std::string& at, TownCarDef& car) {
  f.read(j, at, "name", car.name);
  // The enums are read as plain ints so that the range check comes before the cast: 0 or 1 for
  // carmodel, 0 to 2 for auctionCar. A new enumerator needs its upper bound raised here too.
  int model = 0, kind = 0;
  f.read_range(j, at, "carmodel", model, 0, 1);
  f.read_range(j, at, "auctionCar", kind, 0, 2);
  car.carmodel = static_cast<CarModel>(model);
  car.auctionCar = static_cast<AuctioCar>(kind);
  f.read_range(j, at, "markeatvalue", car.markeatvalue, 0.0f, static_cast<float>(money::kMaxPrice));
  f.read(j, at, "markeatvleustring", car.markeatvleustring);
  f.read(j, at, "saleOutSave", car.saleOutSave);
  // These six are key names under which the store keeps a car's place, not coordinates.
  // load_game_data later refuses an empty or repeated one.
  f.read(j, at, "positionx", car.positionx);
  f.read(j, at, "postiony", car.postiony);
  f.read(j, at, "poistionz", car.poistionz);
  f.read(j, at, "rotationx", car.rotationx);
  f.read(j, at, "rotationy", car.rotationy);
  f.read(j, at, "rotationz", car.rotationz);
  read_pose(f, j, at, "firstSpawn", car.firstSpawn);
  read_pose(f, j, at, "buyPoint", car.buyPoint);
  f.read(j, at, "hasSeller", car.hasSeller);
  f.read(j, at, "paint", car.paint);
  // Both ends are allowed, so (1, 0.5, 0) passes and (1.2, 0, 0) fails. The ok() test below keeps
  // an earlier read error from being followed by a complaint about a colour that was not read.
  const bool in_range = glm::all(glm::greaterThanEqual(car.paint, Vec3(0))) && glm::all(glm::lessThanEqual(car.paint, Vec3(1)));
  if (f.ok() && !in_range) f.fail(JsonFields::join(at, "paint"), "each of red, green and blue must be within 0 and 1");
}

constexpr float kMaxAreaExtent = 10000.0f;   // metres

// The pose and the size are fields of the same object. read_pose_here checks that it is an object
// at all, so the size is read only after that has passed.
void read_area_here(JsonFields& f, const Json& a, const std::string& at, AreaDef& area) {
  read_pose_here(f, a, at, area.pose);
  if (!f.ok()) return;
  f.read(a, at, "size", area.size);
  // Zero is refused and 10000 accepted. One bad extent is enough: (20, 0, 20) fails, because all
  // three must pass.
  const bool in_range = glm::all(glm::greaterThan(area.size, Vec3(0))) &&
                        glm::all(glm::lessThanEqual(area.size, Vec3(kMaxAreaExtent)));
  if (f.ok() && !in_range) f.fail(JsonFields::join(at, "size"), "every extent must be above 0 and at most 10000 metres");
}

// For an area directly under the document's root, so its key is also its whole path in messages.
// When object() gives null, the area keeps its defaults.
void read_area(JsonFields& f, const Json& doc, std::string_view key, AreaDef& area) {
  if (const Json* a = f.object(doc, "", key)) read_area_here(f, *a, std::string(key), area);
}

// The workshop's bays, each with its own trigger; the garage achievement counts three.
void read_workshop_bays(JsonFields& f, const Json& doc, TownDef& town) {
  const Json* bays = f.array(doc, "", "workshopBays", kWorkshopBays);
  if (!bays) return;
  // Sized before the loop so that each bay is filled in place. A failed read ends the loop and
  // leaves the later bays at their defaults, but load_town then returns no town at all.
  town.workshopBays.resize(bays->Size());
  for (std::size_t i = 0; i < bays->Size() && f.ok(); ++i) {
    const std::string at = JsonFields::index("workshopBays", i);
    read_area_here(f, (*bays)[i], at, town.workshopBays[i].area);
    f.read((*bays)[i], at, "garageSlotFill", town.workshopBays[i].garageSlotFill);
  }
  // Comes after the loop, so a fault inside a bay is reported ahead of a wrong count.
  if (f.ok() && bays->Size() != kWorkshopBays) f.fail("workshopBays", "needs exactly 3 entries");
}

// Every point of the town must lie inside its edge, or the fences would shut it out.
void check_inside_edge(JsonFields& f, const TownDef& town) {
  // Tests positions only, not how far an area reaches around its position. Needs town.edge and all
  // the listed places to be read already, and names the first point that lies outside.
  for (const TownPoint& p : town_points(town)) {
    if (f.ok() && !inside_edge(town.edge, p.at)) f.fail(p.where, "lies outside the town's edge");
  }
}

// Remembers where each name was first seen; a second sighting is an error in the
// file that holds it. The game's own keys are seen before any file.
class UniqueKeys {
 public:
  // The empty place marks a key as the game's own. add() can rely on this, since the place it
  // stores itself holds at least the space between file and path.
  void reserve(std::string_view key) { seen_.emplace(key, std::string()); }
  // Does nothing once the reader has failed, so callers may loop on without testing ok()
  // themselves. emplace leaves an existing entry alone, so the message names the first sighting: a
  // key used in cars.json and again in town.json fails at the town.json path and points back to
  // cars.json.
  void add(JsonFields& f, const std::string& key, const std::string& path, const std::string& file) {
    if (!f.ok()) return;
    if (key.empty()) return f.fail(path, "must not be empty");
    auto [it, fresh] = seen_.emplace(key, file + " " + path);
    if (fresh) return;
    if (it->second.empty()) return f.fail(path, "key name '" + key + "' is one of the game's own keys");
    f.fail(path, "key name '" + key + "' is also used at " + it->second);
  }
  // The keys the game forms from a name found at `path`.
  void add_formed(JsonFields& f, const std::vector<FormedKey>& formed, const std::string& path,
                  const std::string& file) {
    // The path gets the way the key was formed added to it, since the clashing key itself is not
    // written anywhere in the file.
    for (const FormedKey& k : formed) add(f, k.key, path + " (as " + k.how + ")", file);
  }

 private:
  std::map<std::string, std::string> seen_;
};

}  // namespace

// Pairs each position with its path in town.json, so that a failed check can say where to look. A
// new kind of place must be added here, or check_inside_edge will not see it. The order decides
// which of several bad points is reported.
std::vector<TownPoint> town_points(const TownDef& town) {
  std::vector<TownPoint> out;
  for (std::size_t o = 0; o < town.offices.size(); ++o) {
    const std::string at = JsonFields::index("offices", o);
    out.push_back({at + ".entrance", town.offices[o].entrance.position});
    for (std::size_t s = 0; s < town.offices[o].slots.size(); ++s) {
      out.push_back({JsonFields::index(at + ".slots", s) + ".pose", town.offices[o].slots[s].pose.position});
    }
  }
  for (std::size_t i = 0; i < town.cars.size(); ++i) {
    const std::string at = JsonFields::index("cars", i);
    out.push_back({at + ".firstSpawn", town.cars[i].firstSpawn.position});
    out.push_back({at + ".buyPoint", town.cars[i].buyPoint.position});
  }
  const std::pair<const char*, const AreaDef*> areas[] = {
      {"repairShop", &town.repairShop}, {"outRepairArea", &town.outRepairArea},
      {"garageExitPoint", &town.garageExitPoint}, {"auctionStart", &town.auctionStart}};
  for (auto [name, area] : areas) out.push_back({name, area->pose.position});
  for (std::size_t i = 0; i < town.workshopBays.size(); ++i) {
    out.push_back({JsonFields::index("workshopBays", i), town.workshopBays[i].area.pose.position});
  }
  for (std::size_t i = 0; i < town.characterTelePortPoint.size(); ++i) {
    out.push_back({JsonFields::index("characterTelePortPoint", i), town.characterTelePortPoint[i].position});
  }
  return out;
}

// The point is first brought into the edge's own frame, so a turned edge needs no special case.
// The size is the full extent, hence the halves: with size.x of 200, a local x of -100 is still
// inside and 100.5 is not. Height is not compared; local.y runs along size.z.
bool inside_edge(const AreaDef& edge, Vec3 point) {
  const Vec2 local = footprint_local(edge.pose.position, edge.pose.yaw, point);
  return std::abs(local.x) <= edge.size.x * 0.5f && std::abs(local.y) <= edge.size.z * 0.5f;
}

// For a pose held under a key of its own; read_pose_here takes one whose fields sit directly in
// the given object, as in an area or an array entry.
void read_pose(JsonFields& f, const Json& obj, const std::string& path, std::string_view key, PoseDef& pose) {
  if (const Json* p = f.object(obj, path, key)) read_pose_here(f, *p, JsonFields::join(path, key), pose);
}

void read_pose_here(JsonFields& f, const Json& pose_json, const std::string& at, PoseDef& pose) {
  // Array entries arrive here without having gone through object(), so their type has to be
  // checked before any field is read.
  if (!pose_json.IsObject()) return f.fail(at, "expected an object");
  f.read(pose_json, at, "position", pose.position);
  f.read_range(pose_json, at, "yaw", pose.yaw, -kFullTurn, kFullTurn);
}

Loaded<TownDef> load_town(const std::filesystem::path& file) {
  JsonFields f("assets/" + file.filename().string());
  const JsonDocument doc = parse_json_file(file.string(), f);
  TownDef town;
  if (f.ok()) f.read_range(doc, "", "nextOfficeBuyAmunt", town.nextOfficeBuyAmunt, 0, money::kMaxPrice);
  // Catches a slot key repeated within town.json. load_game_data adds the same keys to a store of
  // its own, where they also meet the keys of the other files.
  UniqueKeys slot_keys;
  std::size_t slot_count = 0;
  if (const Json* offices = f.ok() ? f.array(doc, "", "offices", kOffices) : nullptr) {
    for (std::size_t o = 0; o < offices->Size() && f.ok(); ++o) {
      const std::string at = JsonFields::index("offices", o);
      OfficeDef office;
      f.read((*offices)[o], at, "name", office.name);
      read_pose(f, (*offices)[o], at, "entrance", office.entrance);
      if (const Json* slots = f.array((*offices)[o], at, "slots", 1)) {
        for (std::size_t s = 0; s < slots->Size() && f.ok(); ++s) {
          const std::string sat = JsonFields::index(JsonFields::join(at, "slots"), s);
          SlotDef slot;
          f.read((*slots)[s], sat, "saveSlot", slot.saveSlot);
          read_pose(f, (*slots)[s], sat, "pose", slot.pose);
          slot_keys.add(f, slot.saveSlot, JsonFields::join(sat, "saveSlot"), "town.json");
          office.slots.push_back(std::move(slot));
          // Runs on across both offices, for the minimum tested below.
          ++slot_count;
        }
      }
      town.offices.push_back(std::move(office));
    }
    // Must stay ahead of the next test, which indexes offices[0]: once this has passed, there are
    // two offices.
    if (f.ok() && offices->Size() != kOffices) f.fail("offices", "needs exactly 2 entries");
    if (f.ok() && town.offices[0].slots.size() != kFirstOfficeSlots) {
      f.fail("offices[0].slots", "needs exactly 3 entries");
    }
    // The first office holds exactly three by now, so four in all means that the second has at
    // least one.
    if (f.ok() && slot_count < kMinSlots) f.fail("offices", "needs at least 4 slots in all");
  }
  if (const Json* cars = f.ok() ? f.array(doc, "", "cars", 1) : nullptr) {
    for (std::size_t i = 0; i < cars->Size() && f.ok(); ++i) {
      TownCarDef car;
      read_car(f, (*cars)[i], JsonFields::index("cars", i), car);
      town.cars.push_back(std::move(car));
    }
  }
  if (f.ok()) {
    read_area(f, doc, "repairShop", town.repairShop);
    read_area(f, doc, "outRepairArea", town.outRepairArea);
    read_area(f, doc, "garageExitPoint", town.garageExitPoint);
    read_workshop_bays(f, doc, town);
    read_area(f, doc, "auctionStart", town.auctionStart);
    read_area(f, doc, "ground", town.ground);
    read_area(f, doc, "edge", town.edge);
    read_pose(f, doc, "", "liftAnchor", town.liftAnchor);
    read_sale(f, doc, town.sale);
    read_days(f, doc, town.days);
    // Filled while still held by a local pointer, then handed to the town. load_game_data
    // dereferences town.auction, so a town returned without an error must have it set.
    auto auction = std::make_shared<AuctionDef>();
    read_auction(f, doc, *auction);
    town.auction = std::move(auction);
  }
  if (const Json* stops = f.ok() ? f.array(doc, "", "characterTelePortPoint", kBusStops) : nullptr) {
    town.characterTelePortPoint.resize(stops->Size());
    for (std::size_t i = 0; i < stops->Size() && f.ok(); ++i) {
      read_pose_here(f, (*stops)[i], JsonFields::index("characterTelePortPoint", i), town.characterTelePortPoint[i]);
    }
    if (f.ok() && stops->Size() != kBusStops) f.fail("characterTelePortPoint", "needs exactly 5 entries");
  }
  // Last of the checks, as it needs the edge and every listed place read.
  if (f.ok()) check_inside_edge(f, town);
  if (!f.ok()) return {std::nullopt, f.error()};
  return {std::move(town), {}};
}

Loaded<GameData> load_game_data(const std::filesystem::path& assets_dir) {
  auto cars = load_car_catalogue(assets_dir / "cars.json");
  if (!cars.value) return {std::nullopt, cars.error};
  auto town = load_town(assets_dir / "town.json");
  if (!town.value) return {std::nullopt, town.error};
  // The town's pieces are the largest file: read beside the checks below (the town only
  // read by both), its error reported in its turn as before.
  std::future<Loaded<TownWorldDef>> town_world_read = std::async(
      std::launch::async, [&assets_dir, &town] { return load_town_world(assets_dir / "town_world.json", *town.value); });

  // Key names of both files share one store with the game's own keys, so they must
  // all differ, and so must the keys the game forms from them.
  UniqueKeys keys;
  // Reserved before any file's keys go in, so a clash is reported at the file's entry as one of
  // the game's own keys.
  for (std::string_view fixed : fixed_store_keys()) keys.reserve(fixed);
  JsonFields cf("assets/cars.json");
  const auto& list = cars.value->totallCarList;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string at = JsonFields::index("totallCarList", i);
    const CarData& c = list[i];
    const std::pair<const std::string*, const char*> named[] = {
        {&c.garageSlotEntryCheck, "garageSlotEntryCheck"}, {&c.garageSlot, "garageSlot"},
        {&c.finalPutOnSale, "finalPutOnSale"},             {&c.negitionSave, "negitionSave"},
        {&c.saveCarBuy, "saveCarBuy"},                     {&c.AuctionAiCarBuy, "AuctionAiCarBuy"},
        {&c.carBuyPrise, "carBuyPrise"}};
    for (auto [key, field] : named) keys.add(cf, *key, JsonFields::join(at, field), "cars.json");
    keys.add_formed(cf, formed_keys(c), at, "cars.json");
  }
  // An early return from here on still waits for the town world: the future of std::async blocks
  // in its destructor. It is declared after `town` and so destroyed first, which keeps the task
  // from reading a town that is gone. Keep that order of declaration.
  if (!cf.ok()) return {std::nullopt, cf.error()};

  JsonFields tf("assets/town.json");
  const auto& town_cars = town.value->cars;
  if (town_cars.size() != list.size()) {
    tf.fail("cars", "needs one entry per car of cars.json (" + std::to_string(list.size()) + ")");
  }
  // Kept apart from `keys`: a car's name is not a store key itself, so it may equal one, but two
  // cars may not share a name. The keys formed from the name do go into `keys` below.
  UniqueKeys names;
  for (std::size_t i = 0; i < town_cars.size() && tf.ok(); ++i) {
    const std::string at = JsonFields::index("cars", i);
    const TownCarDef& c = town_cars[i];
    names.add(tf, c.name, JsonFields::join(at, "name"), "town.json");
    const std::pair<const std::string*, const char*> named[] = {
        {&c.markeatvleustring, "markeatvleustring"}, {&c.saleOutSave, "saleOutSave"},
        {&c.positionx, "positionx"}, {&c.postiony, "postiony"}, {&c.poistionz, "poistionz"},
        {&c.rotationx, "rotationx"}, {&c.rotationy, "rotationy"}, {&c.rotationz, "rotationz"}};
    for (auto [key, field] : named) keys.add(tf, *key, JsonFields::join(at, field), "town.json");
    keys.add_formed(tf, formed_keys_of_car_name(c.name), JsonFields::join(at, "name"), "town.json");
  }
  const auto& offices = town.value->offices;
  for (std::size_t o = 0; o < offices.size() && tf.ok(); ++o) {
    // No ok() test is needed in this inner loop, because add() returns at once after a failure.
    for (std::size_t s = 0; s < offices[o].slots.size(); ++s) {
      const std::string at = JsonFields::join(JsonFields::index(JsonFields::index("offices", o) + ".slots", s), "saveSlot");
      keys.add(tf, offices[o].slots[s].saveSlot, at, "town.json");
      keys.add_formed(tf, formed_keys_of_slot(offices[o].slots[s].saveSlot), at, "town.json");
    }
  }
  const auto& bays = town.value->workshopBays;
  for (std::size_t i = 0; i < bays.size() && tf.ok(); ++i) {
    keys.add(tf, bays[i].garageSlotFill, JsonFields::join(JsonFields::index("workshopBays", i), "garageSlotFill"), "town.json");
  }
  // The car counts of both files are known to be equal by now, so this size holds for either list.
  if (tf.ok()) check_auction_cars(tf, *town.value->auction, list.size());
  if (!tf.ok()) return {std::nullopt, tf.error()};
  auto workshop = load_workshop(assets_dir / "workshop.json", *town.value);
  if (!workshop.value) return {std::nullopt, workshop.error};
  JsonFields wf("assets/workshop.json");
  for (std::size_t i = 0; i < town_cars.size() && wf.ok(); ++i) {
    const std::string& name = town_cars[i].name;
    // These keys depend on the car's name and on its damage id from workshop.json, so they can be
    // checked only once both files are loaded. `keys` still holds everything added above, and a
    // clash is reported against workshop.json.
    keys.add_formed(wf, formed_keys_of_damage(damage_id_of(workshop.value->damage, name), name),
                    "damage (" + name + ")", "workshop.json");
  }
  if (!wf.ok()) return {std::nullopt, wf.error()};
  // Waits for the task started above. This must come before the town is moved into `data`, since
  // the task reads it by reference.
  auto town_world = town_world_read.get();
  if (!town_world.value) return {std::nullopt, town_world.error};
  auto driving = load_driving(assets_dir / "driving.json");
  if (!driving.value) return {std::nullopt, driving.error};
  auto town_graphs = load_town_graphs(assets_dir / "town_graphs.json", *town.value);
  if (!town_graphs.value) return {std::nullopt, town_graphs.error};
  // Empties cars.value and town.value, so nothing below may read them; load_town_graphs, the last
  // to need the town, has already run. The empty braces are filled by the assignments that follow.
  GameData data{std::move(*cars.value), std::move(*town.value), {}, {}, {}};
  data.townWorld = std::make_shared<const TownWorldDef>(std::move(*town_world.value));
  data.driving = std::make_shared<const DrivingDef>(std::move(*driving.value));
  data.townGraphs = std::make_shared<const TownGraphsDef>(std::move(*town_graphs.value));
  data.workshop = std::make_shared<const WorkshopDef>(std::move(*workshop.value));
  return {std::move(data), {}};
}

}  // namespace dealership
