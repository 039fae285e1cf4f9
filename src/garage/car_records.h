// The one answer to what a car of the catalogue is to the dealer, read from the save.
//
// Offers: whether the dealer owns car `car` (bought and not yet sold: its saveCarBuy key
// reads "Buy"), whether it left the game for good, whether it is listed for sale (finalPutOnSale is 1), its price to the
// dealer (carBuyPrise: the seller's asking price, then the price paid), its market value
// (the catalogue's mirror of its saved key) and the open garage slot holding it. A car
// index outside the catalogue is never owned, never listed, costs and is worth nothing
// and is in no slot. Keeps the saved mirror of a car's market value (each car's
// component calls it every frame; the store sees a write only when the value moved).
// Does not offer: changing any of it (the buying, listing and selling flows do).
#pragma once

#include <bit>
#include <cstdint>
#include <string>

namespace dealership {

class GameManager;
class SaveStore;

namespace car_records {

bool owned(const GameManager& gm, int car);
// The player won car `car` at the auction (owned still or sold since).
bool won_at_auction(const GameManager& gm, int car);
// Not owned and out of the game for good: an auction car sold once (its saleOutSave
// key is 1), a car a computer bidder took at the auction (AuctionAiCarBuy "Buy") or one
// the player won there and sold. Such a car is never parked in the town nor offered by
// its seller again.
bool gone_for_good(const GameManager& gm, int car);
bool on_sale(const GameManager& gm, int car);
// coins: the stored price; the catalogue's `prise` when none is stored, and (with a
// warning naming the key) when the stored one is no price: not an integer, 0 or less,
// or above kMaxStoredPriceFactor times the catalogue's.
int price(const GameManager& gm, int car);
float market_value(const GameManager& gm, int car);   // coins
// coins: the market value saved under `key` for a car whose first market value is
// `first`; `first` (with a warning naming the key) when the saved one is no market
// value: not a float, not finite, below 0 or above kMaxStoredPriceFactor times `first`.
float saved_market_value(const GameManager& gm, const std::string& key, float first);
int slot(const GameManager& gm, int car);             // towPoints position, -1 none

// What one car's market-value mirror last wrote; a fresh one writes at its first call.
struct MarketValueMirror {
  bool written = false;
  std::uint32_t bits = 0;          // the value written, bit for bit (NaN and -0 included)
  std::uint64_t deletions = 0;     // the store's deletion count right after that write
  // Whether `value` is what it wrote and the store deleted no key since (a sale wipes
  // the car's keys): then the mirror touches nothing, so an idle town does no keyed
  // store call per car.
  bool holds(float value, std::uint64_t store_deletions) const {
    return written && bits == std::bit_cast<std::uint32_t>(value) && deletions == store_deletions;
  }
};
// Saves `value` under `key` unless `mirror` holds it.
void mirror_market_value(SaveStore& store, float value, const std::string& key, MarketValueMirror& mirror);

}  // namespace car_records
}  // namespace dealership
