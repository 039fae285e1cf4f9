// The cars' meshes: one per body type, the wheel they share, and the tow truck's.
//
// Offers: car_models() ("car_coupe", "car_sedan", "car_hatchback", "car_suv",
// "car_pickup", "car_van", "car_wheel", "tow_truck_cab", "tow_truck_bed",
// "tow_truck_wheel"), each built from a few side profiles extruded across the car and
// bevelled, with glass, bumpers, lights (Lamp ahead and behind, BrakeLamp behind) and
// the body as Paint so the shape's colour paints it; car_model_name() picks a body
// type's model. Each body and the wheel have a plainer model for far off, named with
// "_far" ("car_sedan_far" stands on its own four tyres). A body's space: +Z forward, the ground at y = 0, the wheels' centres at
// (±0.8, 0.35, ±1.3) where the cars' wheel mounts are. Wheels have their axle on X and
// a radius of kWheelRadius, so a wheel object's pose places them.
// Does not offer: placing them in the scene (scene_shapes.h).
#pragma once

#include <string_view>
#include <vector>

#include "app/window/model_mesh.h"

namespace dealership {

inline constexpr float kWheelRadius = 0.35f;       // metres, "car_wheel"
inline constexpr float kTruckWheelRadius = 0.5f;   // metres, "tow_truck_wheel"

std::vector<Model> car_models();
// The model of a catalogue body type ("Coupe", "Sedan", "SUV", "Hatchback", "Pickup",
// "Van"; any case, spaces and dashes ignored); "car_sedan" for one it does not know.
std::string_view car_model_name(std::string_view body_type);
// Metres from the ground to the top of that body's roof (a body model's name; the
// sedan's for any other).
float car_roof_height(std::string_view model);

}  // namespace dealership
