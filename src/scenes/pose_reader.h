// Reads a PoseDef ({"position": [x, y, z], "yaw": degrees}) at obj[key], for every
// loader of the town's data files.
#pragma once

#include <string>
#include <string_view>

#include "scenes/json_fields.h"
#include "scenes/town_data.h"

namespace dealership {

void read_pose(JsonFields& f, const Json& obj, const std::string& path, std::string_view key, PoseDef& pose);

}  // namespace dealership
