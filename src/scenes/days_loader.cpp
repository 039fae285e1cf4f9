// The "days" section of assets/town.json: the auction countdown of a new game, the
// look-at reach and the office door.
#include "scenes/json_fields.h"
#include "scenes/pose_reader.h"
#include "scenes/town_data.h"

namespace dealership {
namespace {

constexpr float kMaxCountdown = 86400.0f;     // seconds: no auction window lasts a day
constexpr float kMaxReach = 100.0f;           // metres
constexpr float kMaxDoorExtent = 20.0f;       // metres

}  // namespace

void read_days(JsonFields& f, const Json& doc, DaysDef& days) {
  const Json* section = f.object(doc, "", "days");
  if (!section) return;
  f.read_range(*section, "days", "auctionStartTime", days.auctionStartTime, 0.0f, kMaxCountdown);
  f.read_range(*section, "days", "interactDistance", days.interactDistance, 0.0f, kMaxReach);
  if (f.ok() && days.interactDistance <= 0.0f) f.fail("days.interactDistance", "must be above 0");
  read_pose(f, *section, "days", "officeDoor", days.officeDoor);
  f.read(*section, "days", "officeDoorSize", days.officeDoorSize);
  const Vec3& size = days.officeDoorSize;
  const bool sized = glm::all(glm::greaterThan(size, Vec3(0))) && glm::all(glm::lessThanEqual(size, Vec3(kMaxDoorExtent)));
  if (f.ok() && !sized) f.fail("days.officeDoorSize", "every extent must be above 0 and at most 20 metres");
}

}  // namespace dealership
