// Reads a PoseDef ({"position": [x, y, z], "yaw": degrees}) at obj[key], for every
// loader of the town's data files.
#pragma once

#include <string>
#include <string_view>

#include "scenes/json_fields.h"
#include "scenes/town_data.h"

namespace dealership {

void read_pose(JsonFields& f, const Json& obj, const std::string& path, std::string_view key, PoseDef& pose);
// The same for a pose that is itself the value at `at` (an entry of a list).
void read_pose_here(JsonFields& f, const Json& pose_json, const std::string& at, PoseDef& pose);

}  // namespace dealership
