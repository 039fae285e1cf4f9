/*
 * Loads the shipped driving data, then damages one piece of its text at a time and expects no
 * value and an error naming the exact entry. The text replaced has to match the shipped JSON
 * letter for letter, so editing that file can mean editing these cases.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "scenes/driving_data.h"

namespace dealership {
namespace {

struct BrokenDriving {
  const char* name;
  const char* find;
  const char* replace;
  const char* error;
};

TEST(DrivingData, ShippedFileLoadsAndBrokenOnesNameTheExactPath) {
  const std::filesystem::path shipped = std::filesystem::path(DEALERSHIP_SOURCE_ASSETS) / "driving.json";
  const auto ok = load_driving(shipped);
  ASSERT_TRUE(ok.value) << ok.error;
  EXPECT_FALSE(ok.value->waypoints.empty());
  EXPECT_GE(ok.value->tow.splin1.size(), 2u);

  std::ifstream in(shipped);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  // Indices in the errors count from 0. 1e308 is a valid double but overflows a float, while 1e30
  // fits a float and fails the range check instead.
  const BrokenDriving cases[] = {
      {"short waypoint", "[100.0, 0.5, 60.0]", "[100.0, 0.5]", "assets/driving.json: waypoints[2]: needs three numbers [x, y, z]"},
      {"negative fee", "\"twoPrice\": 500", "\"twoPrice\": -1", "assets/driving.json: tow.twoPrice: must be between 0 and 16777215"},
      {"infinite waypoint", "[100.0, 0.5, 60.0]", "[100.0, 1e308, 60.0]", "assets/driving.json: waypoints[2][1]: out of range for a float"},
      {"far waypoint", "[100.0, 0.5, 60.0]", "[100.0, 0.5, 1e30]", "assets/driving.json: waypoints[2][2]: must be between -100000 and 100000"},
      {"one-point path", "\"splin\": [[-70.0, 0.0, 106.0], [-77.0, 0.0, 102.0], [-84.0, 0.6, 100.0]]", "\"splin\": [[-70.0, 0.0, 106.0]]",
       "assets/driving.json: tow.splin: needs at least 2 entries"},
  };
  const auto file = std::filesystem::temp_directory_path() / "driving_broken.json";
  for (const BrokenDriving& c : cases) {
    SCOPED_TRACE(c.name);
    std::string broken = text;
    const auto at = broken.find(c.find);
    // Without a match the file would stay intact and the case would test nothing.
    ASSERT_NE(at, std::string::npos);
    broken.replace(at, std::string(c.find).size(), c.replace);
    // The temporary stream closes at the end of this statement, so the text is on disk before it
    // is loaded.
    std::ofstream(file) << broken;
    const auto loaded = load_driving(file);
    EXPECT_FALSE(loaded.value);
    EXPECT_EQ(loaded.error, c.error);
  }
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace dealership
