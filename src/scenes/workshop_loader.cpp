/*
 * Turns the workshop's JSON document into a checked WorkshopDef. One JsonFields object goes
 * through the readers and gathers the error, so load_workshop looks at it after parsing and again
 * at the end, and hands back either a full definition or that error. The damage readers also need
 * the town's cars, because ids are matched against car names. damage_id_of serves the check here
 * as well as callers that already hold a loaded definition.
 */
#include <map>

#include "core/money.h"
#include "scenes/json_fields.h"
#include "scenes/pose_reader.h"
#include "scenes/workshop_data.h"

namespace dealership {
namespace {

constexpr int kLayers = 32;

void read_damage_numbers(JsonFields& f, const Json& j, const std::string& at, DamageDef& d) {
  f.read_range(j, at, "collisionCooldown", d.collisionCooldown, 0.0f, 60.0f);
  f.read_range(j, at, "damageMultiplier", d.damageMultiplier, 0.0f, 100.0f);
  f.read_range(j, at, "minImpactSpeed", d.minImpactSpeed, 0.0f, 1000.0f);
  f.read_range(j, at, "frontThreshold", d.frontThreshold, -10.0f, 10.0f);
  f.read_range(j, at, "backThreshold", d.backThreshold, -10.0f, 10.0f);
  f.read_range(j, at, "sideThreshold", d.sideThreshold, 0.0f, 10.0f);
  // Equal thresholds pass. The ok() test comes first so that values from a failed read are not
  // compared.
  if (f.ok() && d.backThreshold > d.frontThreshold) f.fail(JsonFields::join(at, "backThreshold"), "must not be above frontThreshold");
  std::vector<int> layers;
  f.read(j, at, "damageLayers", layers, 1);
  // Each listed layer sets one bit: layers 0 and 3 give 1 | 8 = 9. A layer listed twice changes
  // nothing, and the range test keeps the shift inside the 32 bits.
  d.damageLayers = 0;
  for (std::size_t i = 0; i < layers.size() && f.ok(); ++i) {
    if (layers[i] < 0 || layers[i] >= kLayers) f.fail(JsonFields::index(JsonFields::join(at, "damageLayers"), i), "must be between 0 and 31");
    else d.damageLayers |= 1 << layers[i];
  }
}

// Each car's damage keys are formed from its id, so two cars with one id would share a record.
void read_damage_ids(JsonFields& f, const Json& j, const std::string& at, const TownDef& town, DamageDef& d) {
  const Json* cars = f.array(j, at, "cars");
  if (!cars) return;
  d.cars.resize(cars->Size());
  for (std::size_t i = 0; i < cars->Size() && f.ok(); ++i) {
    const std::string where = JsonFields::index(JsonFields::join(at, "cars"), i);
    f.read((*cars)[i], where, "name", d.cars[i].name);
    f.read((*cars)[i], where, "carID", d.cars[i].carID);
    if (!f.ok()) return;
    bool known = false;
    // The name has to match a town car exactly, since damage_id_of later finds the entry by that
    // name.
    for (const TownCarDef& c : town.cars) known = known || c.name == d.cars[i].name;
    if (!known) f.fail(JsonFields::join(where, "name"), "'" + d.cars[i].name + "' is no car of town.json");
    else if (d.cars[i].carID.empty()) f.fail(JsonFields::join(where, "carID"), "must not be empty");
    // Comparing with the earlier entries is enough to find a name given twice. damage_id_of stops
    // at the first match, so a second entry would have no effect.
    for (std::size_t k = 0; k < i && f.ok(); ++k) {
      if (d.cars[k].name == d.cars[i].name) f.fail(JsonFields::join(where, "name"), "'" + d.cars[i].name + "' is already given an id");
    }
  }
  // Runs over every town car, not just the listed ones, because a car without an entry uses its
  // name as its id. If only A is listed, with carID "B", and the town also has a car B, both come
  // out as "B" and the load fails.
  std::map<std::string, std::string> owner;   // damage id -> the car it belongs to
  for (std::size_t c = 0; c < town.cars.size() && f.ok(); ++c) {
    const std::string& id = damage_id_of(d, town.cars[c].name);
    auto [it, fresh] = owner.emplace(id, town.cars[c].name);
    if (!fresh) f.fail(JsonFields::join(at, "cars"), "the damage id '" + id + "' of " + town.cars[c].name + " is also " + it->second + "'s");
  }
}

// Sizes, speeds and rates with a lower bound above 0 refuse zero, while delays and carDrop may be
// 0.
void read_repair_shop(JsonFields& f, const Json& j, const std::string& at, RepairShopDef& r) {
  f.read_range(j, at, "quickRepairPrice", r.quickRepairPrice, 0, money::kMaxPrice);
  f.read_range(j, at, "quickRepairFrom", r.quickRepairFrom, 0.0f, 100.0f);
  f.read_range(j, at, "smallPanelDelay", r.smallPanelDelay, 0.0f, 60.0f);
  f.read_range(j, at, "liftRaise", r.liftRaise, 0.1f, 5.0f);
  f.read_range(j, at, "liftSpeed", r.liftSpeed, 0.01f, 10.0f);
  f.read_range(j, at, "carDrop", r.carDrop, 0.0f, 5.0f);
  read_pose(f, j, at, "mechanicHome", r.mechanicHome);
  f.read(j, at, "mechanicWorkPoint", r.mechanicWorkPoint);
  f.read_range(j, at, "mechanicSpeed", r.mechanicSpeed, 0.1f, 20.0f);
  f.read_range(j, at, "workSeconds", r.workSeconds, 0.1f, 600.0f);
  f.read_range(j, at, "barRate", r.barRate, 0.001f, 100.0f);
  f.read_range(j, at, "homeYaw", r.homeYaw, -360.0f, 360.0f);
  if (const Json* entrance = f.object(j, at, "entrance")) {
    const std::string where = JsonFields::join(at, "entrance");
    read_pose_here(f, *entrance, where, r.entrance.pose);
    f.read(*entrance, where, "size", r.entrance.size);
    const Vec3 s = r.entrance.size;
    // Written as a negated "all in range" test, so an extent that is not a number fails too.
    if (f.ok() && !(s.x > 0.0f && s.y > 0.0f && s.z > 0.0f && s.x <= 100.0f && s.y <= 100.0f && s.z <= 100.0f)) {
      f.fail(JsonFields::join(where, "size"), "every extent must be above 0 and at most 100 metres");
    }
  }
  read_pose(f, j, at, "playerPoint", r.playerPoint);
}

}  // namespace

// The result refers either into `damage` or to `car_name` itself when no entry matches, so both
// must outlive it; don't pass a temporary name and keep the reference.
const std::string& damage_id_of(const DamageDef& damage, const std::string& car_name) {
  for (const CarDamageIdDef& c : damage.cars) {
    if (c.name == car_name) return c.carID;
  }
  return car_name;
}

Loaded<WorkshopDef> load_workshop(const std::filesystem::path& file, const TownDef& town) {
  JsonFields f("assets/workshop.json");
  const JsonDocument doc = parse_json_file(file.string(), f);
  if (!f.ok()) return {std::nullopt, f.error()};
  WorkshopDef w;
  if (const Json* damage = f.object(doc, "", "damage")) {
    read_damage_numbers(f, *damage, "damage", w.damage);
    read_damage_ids(f, *damage, "damage", town, w.damage);
  }
  if (const Json* shop = f.object(doc, "", "repairShop")) read_repair_shop(f, *shop, "repairShop", w.repairShop);
  if (!f.ok()) return {std::nullopt, f.error()};
  return {std::move(w), {}};
}

}  // namespace dealership
