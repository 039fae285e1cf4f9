// CarDamage: the vehicle package's body deformation record, a stand-in for mesh dents.
//
// Offers: per-area dents ("front", "back", "left", "right"; metres the panel is
// pushed in) made by collisions at or above min_impact_speed, readable by the front
// end to draw dented panels displaced; load() and the package's own saved record
// under "CarDeformation_" + the car object's name (saved after every new dent);
// a repair request that restores the body at the next frame; delete_saved().
// Rests between repair requests, so a parked car's record costs nothing a frame.
// Does not offer: vertex deformation, broken parts, any effect on handling.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/scene/component.h"

namespace dealership {

struct DentArea {
  std::string_view name;
  float dent = 0.0f;          // metres pushed in
};

class CarDamage final : public Component {
  DEALERSHIP_COMPONENT(CarDamage)
 public:
  float min_impact_speed = 3.0f;     // m/s; softer touches leave no mark
  float dent_per_speed = 0.01f;      // metres of dent per m/s above the minimum
  float max_dent = 0.25f;            // metres per area
  Vec3 half_extents{0.9f, 0.5f, 2.1f};   // metres, the body box the hit point is judged on
  bool repair = false;               // repair request: the body is restored at the next update

  const std::array<DentArea, 4>& areas() const { return areas_; }
  // The dent of an area in metres; 0 for unknown names.
  float dent(std::string_view area) const;
  bool is_deformed() const;
  // The area a car-local point falls in, by the larger of its scaled sideways and lengthwise offsets.
  std::string_view area_of(Vec3 local_point) const;
  // Asks for the body to be restored at the next update (a resting record wakes for it).
  void request_repair();
  // A hit at a world point at this impact speed; saves when it dents.
  void apply_hit(Vec3 world_point, float impact_speed);

  std::string save_key() const;   // "CarDeformation_" + the car object's name
  static std::string save_key_of(std::string_view car_name);
  // Restores the saved record; a missing record is an undamaged body, a bad one is logged and ignored.
  void load();
  void save();
  void delete_saved();

  static void describe(Describe<CarDamage>& d);

 protected:
  void update() override;
  void on_collision_enter(const Collision& collision) override;

 private:
  std::array<DentArea, 4> areas_{{{"front"}, {"back"}, {"left"}, {"right"}}};
};

}  // namespace dealership
