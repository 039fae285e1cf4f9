/*
 * Supplies the handling preset and ground friction that cars read on each step, falling back to
 * defaults when a list is empty.
 */
#include "platform/packages/vehicle/vehicle_settings.h"

namespace dealership {

std::vector<HandlingPreset> default_handling_presets() {
  HandlingPreset road;
  road.name = "Road";
  // Drift starts as a copy, so later changes to road's values carry over unless overridden below.
  HandlingPreset drift = road;
  drift.name = "Drift";
  drift.handbrake_rear_grip = 0.15f;
  drift.max_steer = 38.0f;
  drift.roll_influence = 0.1f;
  return {road, drift};
}

VehicleSettings::VehicleSettings(World& world) : world_(world) {}

const HandlingPreset& VehicleSettings::selected() const {
  static const HandlingPreset fallback{};
  // Tested first, because front() needs an entry.
  if (presets.empty()) return fallback;
  if (selected_preset < 0 || selected_preset >= static_cast<int>(presets.size())) return presets.front();
  return presets[static_cast<std::size_t>(selected_preset)];
}

GroundFriction VehicleSettings::ground_friction() const { return ground.empty() ? GroundFriction{} : ground.front(); }

}  // namespace dealership
