/*
 * Carries a hit through to its price class: a car-local point gives an area name, the name a flag
 * index, and the four flags the saved text and the damage class. No state is kept here.
 */
#include "workshop/damage_rules.h"

namespace dealership {

std::string_view hit_area(const HitThresholds& t, Vec3 local) {
  if (local.z > t.frontThreshold) return "front";
  if (local.z < t.backThreshold) return "back";
  if (local.x < -t.sideThreshold) return "left";
  if (local.x > t.sideThreshold) return "right";
  return "center";
}

std::optional<std::size_t> flag_of(std::string_view area) {
  static constexpr std::array<std::string_view, 4> kAreas{"front", "back", "left", "right"};
  for (std::size_t i = 0; i < kAreas.size(); ++i) {
    if (kAreas[i] == area) return i;
  }
  return std::nullopt;
}

std::string join_flags(const DamageFlags& flags) {
  return flags[0] + "," + flags[1] + "," + flags[2] + "," + flags[3];
}

std::optional<DamageFlags> split_flags(std::string_view saved) {
  DamageFlags out;
  std::size_t field = 0, from = 0;
  // The loop runs one past the last character so that the final field is stored even when empty:
  // "1,,," gives "1" and three empty flags, while "" gives a single field and so none.
  for (std::size_t i = 0; i <= saved.size(); ++i) {
    if (i < saved.size() && saved[i] != ',') continue;
    // A fifth field stops here, before it would be written past the end of `out`.
    if (field == out.size()) return std::nullopt;
    out[field++] = std::string(saved.substr(from, i - from));
    from = i + 1;
  }
  if (field != out.size()) return std::nullopt;
  return out;
}

DamageClass damage_class(const DamageFlags& flags) {
  const bool front = damaged(flags[kFrontFlag]), back = damaged(flags[kBackFlag]);
  if (front && back) return DamageClass::full;
  return front || back ? DamageClass::half : DamageClass::none;
}

}  // namespace dealership
