// The arithmetic of listing and selling a car: shown market value, listing profit,
// customer offers and the player's named price.
//
// Offers: pure functions in single precision with the rounding-down points the game
// uses, each result clamped so no price or offer goes below zero.
// Does not offer: drawing table entries (SaleFlow does that with the world's random).
#pragma once

namespace dealership::sale {

// value / 100 × total.
float PercentageCalCulate(float value, float totallvalue);
// The market value the price panel shows: value / 80 × 100.
float PercentageCalCulateForsale(float value);
// Profit for a slider position: (100 − slider)% of the whole difference between the
// buying price and the shown market value, rounded down; never negative.
int listing_profit(float slider, int buy_price, float shown_market_value);
// A customer's first offer: M + P% of M, rounded down; never negative.
int first_offer(float market_value, float percent);
// A raised offer: P% of M added to the offer made when the panel opened; never negative.
int raised_offer(float market_value, float percent, float offer_at_opening);
// The amount the player asks above the offer: (100 − slider)% of the gap, rounded down.
int named_extra(float slider, float gap);

}  // namespace dealership::sale
