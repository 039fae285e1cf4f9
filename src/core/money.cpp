#include "core/money.h"

#include <algorithm>
#include <cmath>

#include "core/car_keys.h"
#include "platform/store/save_store.h"

namespace dealership::money {

int whole_coins(double amount) {
  if (std::isnan(amount)) return 0;
  return static_cast<int>(std::clamp(std::trunc(amount), 0.0, static_cast<double>(kMaxCoins)));
}

int add(int balance, std::int64_t change) {
  const std::int64_t top = std::max<std::int64_t>(kMaxCoins, balance);
  return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{balance} + change, 0, top));
}

int add_coins(SaveStore& store, std::int64_t change) {
  const int balance = add(store.get_int(keys::Coins), change);
  store.set_int(keys::Coins, balance);
  // Coins change only by a trade or a claimed reward: that frame's writes must not wait.
  store.flush();
  return balance;
}

}  // namespace dealership::money
