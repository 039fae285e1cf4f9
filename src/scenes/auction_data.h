// The auction hall's data, the "auction" object of assets/town.json: the entry fee, the
// week countdown, the two line-ups, the hall's points (stage, gates, where won cars
// wait, the player's seat and where the player stands up), the seat prompt's area, the
// computer bidders with their amounts and seats, the seated crowd, and the timings.
//
// Offers: AuctionDef and read_auction (path-exact errors, like the other loaders;
// line-up entries are checked against the catalogue by check_auction_cars).
// Does not offer: building the hall (scenes/auction_setup.h).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "scenes/json_fields.h"
#include "scenes/town_data.h"

namespace dealership {

inline constexpr std::size_t kAuctionLots = 3;   // cars of a line-up, one gate each

struct AuctionBidderDef {
  std::string name;           // the figure's object name, shown on the lot's label
  std::vector<int> amounts;   // coins: what it may bid, each above 0
  PoseDef seat;
};

struct AuctionDef {
  int entryFee = 0;                                  // coins, charged at every seating
  int totalSeconds = 0;                              // week countdown when nothing is saved
  float ticksPerSecond = 1.0f;                       // countdown seconds per game second
  std::vector<std::array<int, kAuctionLots>> lineUps;   // catalogue indices, by "weekcount"
  PoseDef stage;
  std::array<PoseDef, kAuctionLots> gates;           // where each lot waits behind its gate
  std::array<PoseDef, kAuctionLots> afterAuction;    // where a won car waits to go home
  PoseDef seat, standUp;                             // the player's seat; where the player stands up
  AreaDef seatPrompt;                                // "SitInAuction": the seat is offered inside
  float moveSpeed = 5.0f;                            // metres per second onto the stage
  float startCountdown = 4.0f;                       // real seconds before the first lot
  float bidWaitMin = 3.0f, bidWaitMax = 5.0f;        // game seconds between computer bids
  std::vector<AuctionBidderDef> bidders;             // at least one
  std::vector<PoseDef> crowd;                        // the seated people who do not bid
};

// Reads doc["auction"]; every number checked (fee and amounts within the coin range,
// timings above 0, the bid wait's minimum not above its maximum).
void read_auction(JsonFields& f, const Json& doc, AuctionDef& auction);
// Every line-up entry must be a catalogue index; `cars` is the catalogue's size.
void check_auction_cars(JsonFields& f, const AuctionDef& auction, std::size_t cars);

}  // namespace dealership
