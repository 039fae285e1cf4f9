// The one answer to what a car of the catalogue is to the dealer, read from the save.
//
// Offers: whether the dealer owns car `car` (bought and not yet sold: its saveCarBuy key
// reads "Buy"), whether it is listed for sale (finalPutOnSale is 1), what was paid for
// it (carBuyPrise), its market value (the catalogue's mirror of its saved key) and the
// open garage slot holding it. A car index outside the catalogue is never owned, never
// listed, worth nothing and in no slot.
// Does not offer: changing any of it (the buying, listing and selling flows do).
#pragma once

namespace dealership {

class GameManager;

namespace car_records {

bool owned(const GameManager& gm, int car);
bool on_sale(const GameManager& gm, int car);
int bought_price(const GameManager& gm, int car);     // coins
float market_value(const GameManager& gm, int car);   // coins
int slot(const GameManager& gm, int car);             // towPoints position, -1 none

}  // namespace car_records
}  // namespace dealership
