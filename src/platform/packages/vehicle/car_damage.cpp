/*
 * Keeps one dent depth for each of the four sides of a car body and stores them as a JSON record
 * under the car's name. A collision goes through apply_hit, which picks the side with area_of,
 * deepens its dent and saves at once. load replaces the dents in memory with the stored ones. A
 * repair clears only memory, at the next update, and the stored record stays until the next save
 * or delete_saved.
 */
#include "platform/packages/vehicle/car_damage.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/services/log.h"
#include "platform/store/save_store.h"

namespace dealership {

// Cars with the same name share one record.
std::string CarDamage::save_key_of(std::string_view car_name) { return "CarDeformation_" + std::string(car_name); }
std::string CarDamage::save_key() const { return save_key_of(object().name); }

float CarDamage::dent(std::string_view area) const {
  for (const DentArea& a : areas_) {
    if (a.name == area) return a.dent;
  }
  return 0.0f;
}

bool CarDamage::is_deformed() const {
  return std::any_of(areas_.begin(), areas_.end(), [](const DentArea& a) { return a.dent > 0.0f; });
}

// Offsets are scaled by the body's half size, so a long car does not favour its ends. With the
// default box, x 0.8 and z 1.5 scale to 0.89 and 0.71, which is "right". Ties go to front or back,
// and the floor of 1e-3 prevents division by zero.
std::string_view CarDamage::area_of(Vec3 local) const {
  const float side = local.x / std::max(half_extents.x, 1e-3f);
  const float length = local.z / std::max(half_extents.z, 1e-3f);
  if (std::abs(length) >= std::abs(side)) return length >= 0.0f ? "front" : "back";
  return side >= 0.0f ? "right" : "left";
}

void CarDamage::apply_hit(Vec3 world_point, float impact_speed) {
  // Written as a negation so that a NaN speed is turned away too.
  if (!(impact_speed >= min_impact_speed)) return;
  const std::string_view area = area_of(object().inverse_transform_point(world_point));
  for (DentArea& a : areas_) {
    if (a.name != area) continue;
    // With the defaults a 13 m/s hit adds (13 - 3) * 0.01 = 0.1 m, and a third such hit stops at
    // 0.25.
    a.dent = std::min(max_dent, a.dent + (impact_speed - min_impact_speed) * dent_per_speed);
  }
  save();
}

void CarDamage::on_collision_enter(const Collision& collision) {
  if (collision.contacts.empty()) return;
  // The first contact alone decides which side is dented.
  apply_hit(collision.contacts.front().point, collision.impact_speed());
}

void CarDamage::request_repair() {
  repair = true;
  // update ends at rest, so the flag needs a wake to be noticed.
  wake();
}

void CarDamage::update() {
  if (repair) {
    for (DentArea& a : areas_) a.dent = 0.0f;
    repair = false;
  }
  rest();
}

void CarDamage::load() {
  // Cleared first, so a missing record, a bad one or a missing area leaves no old dent behind.
  for (DentArea& a : areas_) a.dent = 0.0f;
  SaveStore& store = world().store();
  if (!store.has_key(save_key())) return;
  // With exceptions off, broken text gives a discarded value, which fails the object test below.
  const nlohmann::json record = nlohmann::json::parse(store.get_string(save_key()), nullptr, false);
  if (!record.is_object()) {
    world().log().error(save_key() + ": not a deformation record, the body loads undamaged");
    return;
  }
  for (DentArea& a : areas_) {
    const auto it = record.find(std::string(a.name));
    if (it == record.end()) continue;
    // The type is tested first because get throws on a non-number. A bad entry skips only its own
    // area.
    if (!it->is_number() || !std::isfinite(it->get<double>())) {
      world().log().error(save_key() + "." + std::string(a.name) + ": needs a number");
      continue;
    }
    // Fits old records to the current limit: 0.4 loads as 0.25 and negatives as 0.
    a.dent = std::clamp(it->get<float>(), 0.0f, max_dent);
  }
}

void CarDamage::save() {
  nlohmann::json record = nlohmann::json::object();
  for (const DentArea& a : areas_) record[std::string(a.name)] = a.dent;
  world().store().set_string(save_key(), record.dump());
}

void CarDamage::delete_saved() { world().store().delete_key(save_key()); }

void CarDamage::describe(Describe<CarDamage>& d) {
  d.field(MEMBER(repair))
      .computed("front", [](const CarDamage& c) { return c.dent("front"); })
      .computed("back", [](const CarDamage& c) { return c.dent("back"); })
      .computed("left", [](const CarDamage& c) { return c.dent("left"); })
      .computed("right", [](const CarDamage& c) { return c.dent("right"); })
      .op(MEMBER(load))
      .op(MEMBER(delete_saved));
}

}  // namespace dealership
