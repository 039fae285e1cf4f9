// assets/town.json "auction" -> AuctionDef.
#include <string>

#include "core/money.h"
#include "scenes/auction_data.h"
#include "scenes/pose_reader.h"

namespace dealership {
namespace {

// Fills an AuctionDef from the "auction" object and reports a problem through the shared
// JsonFields, with the path of the entry at fault. read_auction takes the single settings itself
// and passes line-ups, poses and bidders to the helpers, whose loops stop once f is no longer ok,
// so after a failure the AuctionDef may be half filled. Line-up entries are accepted here as plain
// ints; check_auction_cars compares them with the catalogue's size and has to pass before they are
// used to pick cars.
constexpr float kMaxAuctionSeconds = 86400.0f * 365.0f;   // a year of game time
constexpr float kMaxMoveSpeed = 100.0f;                   // metres per second
constexpr float kMaxTicksPerSecond = 3600.0f;

// `out` has a fixed size, so a list of any other length is refused before an entry is read: with N
// = 3 a fourth gate is an error, not ignored.
template <std::size_t N>
void read_poses(JsonFields& f, const Json& j, const std::string& at, std::string_view key, std::array<PoseDef, N>& out) {
  const Json* list = f.array(j, at, key, N);
  if (!list) return;
  const std::string where = JsonFields::join(at, key);
  if (list->Size() != N) return f.fail(where, "needs exactly " + std::to_string(N) + " entries");
  for (std::size_t i = 0; i < N && f.ok(); ++i) read_pose_here(f, (*list)[i], JsonFields::index(where, i), out[i]);
}

void read_bidders(JsonFields& f, const Json& j, const std::string& at, std::vector<AuctionBidderDef>& out) {
  const Json* list = f.array(j, at, "bidders", 1);
  for (std::size_t i = 0; list && i < list->Size() && f.ok(); ++i) {
    const std::string where = JsonFields::index(JsonFields::join(at, "bidders"), i);
    AuctionBidderDef bidder;
    f.read((*list)[i], where, "name", bidder.name);
    // Without the f.ok() test, a name that could not be read would also be reported as an empty
    // one.
    if (f.ok() && bidder.name.empty()) f.fail(JsonFields::join(where, "name"), "must not be empty");
    f.read((*list)[i], where, "amounts", bidder.amounts, 1);
    for (std::size_t k = 0; f.ok() && k < bidder.amounts.size(); ++k) {
      if (bidder.amounts[k] <= 0 || bidder.amounts[k] > money::kMaxPrice) {
        f.fail(JsonFields::index(JsonFields::join(where, "amounts"), k), "must be above 0 and at most the price limit");
      }
    }
    read_pose(f, (*list)[i], where, "seat", bidder.seat);
    // Reached after a failed read too, so the last bidder may be incomplete; the loop then ends on
    // f.ok().
    out.push_back(std::move(bidder));
  }
}

void read_line_ups(JsonFields& f, const Json& j, const std::string& at, AuctionDef& a) {
  const Json* list = f.array(j, at, "lineUps", 1);
  for (std::size_t i = 0; list && i < list->Size() && f.ok(); ++i) {
    const std::string where = JsonFields::index(JsonFields::join(at, "lineUps"), i);
    const Json& cars = (*list)[i];
    if (!cars.IsArray() || cars.Size() != kAuctionLots) return f.fail(where, "needs exactly 3 catalogue indices");
    std::array<int, kAuctionLots> line{};
    for (std::size_t k = 0; k < kAuctionLots; ++k) {
      // Refuses fractions and text, but -1 or 99 still passes until check_auction_cars.
      if (!cars[k].IsInt()) return f.fail(JsonFields::index(where, k), "must be a catalogue index");
      line[k] = cars[k].GetInt();
    }
    a.lineUps.push_back(line);
  }
}

}  // namespace

void read_auction(JsonFields& f, const Json& doc, AuctionDef& a) {
  const Json* j = f.ok() ? f.object(doc, "", "auction") : nullptr;
  if (!j) return;
  const std::string at = "auction";
  f.read_range(*j, at, "entryFee", a.entryFee, 0, money::kMaxPrice);
  // The limit is 86400 * 365 = 31,536,000, which fits an int, and the float holds it exactly, so
  // the cast changes nothing.
  f.read_range(*j, at, "totalSeconds", a.totalSeconds, 0, static_cast<int>(kMaxAuctionSeconds));
  f.read_range(*j, at, "ticksPerSecond", a.ticksPerSecond, 0.001f, kMaxTicksPerSecond);
  read_line_ups(f, *j, at, a);
  read_pose(f, *j, at, "stage", a.stage);
  read_poses(f, *j, at, "gates", a.gates);
  read_poses(f, *j, at, "afterAuction", a.afterAuction);
  read_pose(f, *j, at, "seat", a.seat);
  read_pose(f, *j, at, "standUp", a.standUp);
  read_pose(f, *j, at, "seatPrompt", a.seatPrompt.pose);
  // The prompt's pose and size sit in the same object, so it is opened a second time for the size.
  if (const Json* prompt = f.ok() ? f.object(*j, at, "seatPrompt") : nullptr) {
    f.read(*prompt, JsonFields::join(at, "seatPrompt"), "size", a.seatPrompt.size);
    // Written as a negated "all above 0", so a NaN extent fails as well.
    if (f.ok() && !(a.seatPrompt.size.x > 0 && a.seatPrompt.size.y > 0 && a.seatPrompt.size.z > 0)) {
      f.fail(JsonFields::join(JsonFields::join(at, "seatPrompt"), "size"), "every extent must be above 0");
    }
  }
  f.read_range(*j, at, "moveSpeed", a.moveSpeed, 0.1f, kMaxMoveSpeed);
  f.read_range(*j, at, "startCountdown", a.startCountdown, 0.0f, kMaxAuctionSeconds);
  f.read_range(*j, at, "bidWaitMin", a.bidWaitMin, 0.01f, kMaxAuctionSeconds);
  f.read_range(*j, at, "bidWaitMax", a.bidWaitMax, 0.01f, kMaxAuctionSeconds);
  // Compared only after both were read; equal bounds pass, while 5 and 3 fail.
  if (f.ok() && a.bidWaitMin > a.bidWaitMax) f.fail(JsonFields::join(at, "bidWaitMin"), "must not be above bidWaitMax");
  read_bidders(f, *j, at, a.bidders);
  if (const Json* crowd = f.ok() ? f.array(*j, at, "crowd") : nullptr) {
    // Sized before the loop, so each a.crowd[i] exists when its pose is read into it.
    a.crowd.resize(crowd->Size());
    for (std::size_t i = 0; i < crowd->Size() && f.ok(); ++i) {
      read_pose_here(f, (*crowd)[i], JsonFields::index("auction.crowd", i), a.crowd[i]);
    }
  }
}

void check_auction_cars(JsonFields& f, const AuctionDef& a, std::size_t cars) {
  for (std::size_t i = 0; i < a.lineUps.size() && f.ok(); ++i) {
    for (std::size_t k = 0; k < kAuctionLots; ++k) {
      const int car = a.lineUps[i][k];
      // The sign is tested before the cast, which would turn -1 into a huge index. With 12 cars,
      // 11 passes and 12 fails.
      if (car < 0 || static_cast<std::size_t>(car) >= cars) {
        return f.fail("auction.lineUps[" + std::to_string(i) + "][" + std::to_string(k) + "]",
                      "is not a catalogue index (0 to " + std::to_string(cars - 1) + ")");
      }
    }
  }
}

}  // namespace dealership
