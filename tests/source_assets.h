// The game's data as it is in the source tree, for tests that load it directly.
#pragma once

#include <filesystem>

namespace dealership {

inline const std::filesystem::path kAssets{DEALERSHIP_SOURCE_ASSETS};

}  // namespace dealership
