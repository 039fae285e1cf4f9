// A copy of assets/ with a bigger town, built by the game's own loader like the real one.
#pragma once

#include <cstddef>
#include <filesystem>

namespace dealership::bench {

struct TownSize {
  std::size_t cars = 0;     // parked cars in all (0: as in assets/)
  std::size_t pieces = 0;   // static pieces in town_world.json in all (0: as in assets/)
};

// Copies the game's assets into `dir` and grows the town to `size`; returns the copy's
// folder. Throws when the town has no room for that many cars.
std::filesystem::path grown_assets(const std::filesystem::path& dir, TownSize size);

}  // namespace dealership::bench
