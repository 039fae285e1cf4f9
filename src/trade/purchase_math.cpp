#include "trade/purchase_math.h"

#include <algorithm>
#include <cmath>

#include "core/money.h"

namespace dealership::purchase {
namespace {

constexpr float kHundred = 100.0f;

// Prices are whole coins: a negative result (bad data) is no price at all, and a result
// past the top of the coins is held there instead of wrapping.
int whole_coins(float value) { return money::whole_coins(value); }

}  // namespace

BargainRange bargaining_range(int price, float percent) {
  price = std::max(0, price);
  percent = std::clamp(percent, 0.0f, kHundred);
  const int d = whole_coins(percent / kHundred * static_cast<float>(price));
  return {price - d, static_cast<float>(d)};
}

float slider_share(float slider, float span) {
  const float s = std::floor(std::clamp(slider, 0.0f, kSliderMax));
  return s / kHundred * std::floor(std::max(0.0f, span));
}

int slider_offer(int minimum, float span, float slider) {
  return whole_coins(std::floor(static_cast<float>(minimum) + slider_share(slider, span)));
}

float counter_amount(int price, int offer) {
  const float b = static_cast<float>(price);
  return b + (b - static_cast<float>(offer)) * -0.5f;
}

int counter_price(int price, int offer) { return whole_coins(counter_amount(price, offer)); }

bool accepted(float slider) { return slider >= kAcceptFrom && slider <= kSliderMax; }

int video_discount(int price, int percent) {
  price = std::max(0, price);
  const float cut = std::floor(static_cast<float>(std::clamp(percent, 0, 100)) / kHundred * static_cast<float>(price));
  return whole_coins(static_cast<float>(price) - cut);
}

}  // namespace dealership::purchase
