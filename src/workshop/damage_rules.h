// The damage record's rules, apart from any scene: where a hit lands on the body, the
// saved form of the four area flags, and the damage class the repair shop prices by.
//
// Offers: HitThresholds and hit_area, the flag indices, join_flags / split_flags (the
// "1,,," form of "CarDamageState_" + id), DamageClass and damage_class.
// Does not offer: health, timing or the store (CompleteCarDamageSystem).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/math.h"

namespace dealership {

// Area flags: index 0 front, 1 back, 2 left, 3 right; "1" damaged, "0" repaired, "" never written.
using DamageFlags = std::array<std::string, 4>;
inline constexpr std::size_t kFrontFlag = 0, kBackFlag = 1, kLeftFlag = 2, kRightFlag = 3;

struct HitThresholds {
  float frontThreshold = 1.0f;    // local forward (+z) coordinate above which a hit is at the front
  float backThreshold = -1.0f;    // ... below which it is at the back
  float sideThreshold = 0.7f;     // half-width (x) beyond which it is on a side
};

// "front", "back", "left", "right" or "center" for a car-local point; the height is
// ignored, every comparison is strict and the ends win over the sides.
std::string_view hit_area(const HitThresholds& t, Vec3 local_point);
// The flag an area sets; none for "center" and unknown names.
std::optional<std::size_t> flag_of(std::string_view area);

// The flags joined with "," (an empty flag is written as nothing).
std::string join_flags(const DamageFlags& flags);
// The four fields of a saved state; none unless it splits into exactly four.
std::optional<DamageFlags> split_flags(std::string_view saved);

inline bool damaged(const std::string& flag) { return flag == "1"; }

// What the repair shop prices: both ends, one end, or neither (the sides never count).
enum class DamageClass { none, half, full };
DamageClass damage_class(const DamageFlags& flags);

}  // namespace dealership
