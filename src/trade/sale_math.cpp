#include "trade/sale_math.h"

#include <algorithm>
#include <cmath>

#include "core/money.h"

namespace dealership::sale {
namespace {

constexpr float kShownShare = 80.0f;   // the shown value is the market value at 125 %

// (100 − slider)% of `whole`, rounded down. The percentage is taken as a whole number
// first, and the product stays in float: 13% of 900 is 116, not 117.
int share_left(float slider, float whole) {
  const float clamped = std::clamp(slider, 0.0f, 100.0f);
  const float percent = std::floor(100.0f - clamped);
  const float product = percent / 100.0f * std::floor(whole);
  return money::whole_coins(std::floor(product));
}

}  // namespace

float PercentageCalCulate(float value, float totallvalue) { return value / 100.0f * totallvalue; }

float PercentageCalCulateForsale(float value) { return value / kShownShare * 100.0f; }

int listing_profit(float slider, int buy_price, float shown_market_value) {
  return share_left(slider, std::fabs(static_cast<float>(buy_price) - shown_market_value));
}

int first_offer(float market_value, float percent) {
  const float offer = market_value + percent / 100.0f * market_value;
  return money::whole_coins(std::floor(offer));
}

int raised_offer(float market_value, float percent, float offer_at_opening) {
  const float offer = percent / 100.0f * market_value + offer_at_opening;
  return money::whole_coins(std::floor(offer));
}

int named_extra(float slider, float gap) { return share_left(slider, std::fabs(gap)); }

}  // namespace dealership::sale
