// Coins as the game keeps them: whole, never below 0 by a change, and never past
// kMaxCoins by a gain, so a balance always fits the save's 32-bit integers and never
// wraps.
//
// Offers: the limits (kMaxCoins; kMaxPrice, the highest catalogue price, below 2^24 so
// the single-precision bargaining stays exact; kMaxStoredPriceFactor), whole_coins (a
// float amount as whole coins, truncated and held within 0..kMaxCoins), add (a balance
// plus a change, saturating) and add_coins, the one way the player's "Coins" change.
// Does not offer: prices of a car (garage/car_records.h) or the labels
// (GameManager::UpdateAmount).
#pragma once

#include <cstdint>

namespace dealership {

class SaveStore;

namespace money {

inline constexpr int kMaxCoins = 2'000'000'000;
inline constexpr int kMaxPrice = (1 << 24) - 1;       // coins: every whole number below 2^24 is a float
inline constexpr int kMaxStoredPriceFactor = 100;     // a stored price above 100× the catalogue's is no price

// `amount` truncated to whole coins within 0..kMaxCoins; NaN is 0.
int whole_coins(double amount);
// balance + change within 0..kMaxCoins; a balance already above kMaxCoins (an old save)
// is never raised by a gain nor wrapped, only lowered by spending.
int add(int balance, std::int64_t change);
// "Coins" := add("Coins", change), flushed so the frame's writes (the whole trade) are
// committed at its end; returns the new balance. The caller refreshes the labels.
int add_coins(SaveStore& store, std::int64_t change);

}  // namespace money
}  // namespace dealership
