// The one answer to what a car of the catalogue is to the dealer, read from the save.
//
// Offers: whether the dealer owns car `car` (bought and not yet sold: its saveCarBuy key
// reads "Buy"), whether it is listed for sale (finalPutOnSale is 1), its price to the
// dealer (carBuyPrise: the seller's asking price, then the price paid), its market value
// (the catalogue's mirror of its saved key) and the open garage slot holding it. A car
// index outside the catalogue is never owned, never listed, costs and is worth nothing
// and is in no slot.
// Does not offer: changing any of it (the buying, listing and selling flows do).
#pragma once

#include <string>

namespace dealership {

class GameManager;

namespace car_records {

bool owned(const GameManager& gm, int car);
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

}  // namespace car_records
}  // namespace dealership
