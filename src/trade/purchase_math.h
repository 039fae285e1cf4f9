// The money arithmetic of buying from a seller, in single-precision floats with
// rounding down where the bargaining rules say, prices never below zero.
//
// Offers: the bargaining range at opening, the offer under the slider, the seller's
// counter price, the acceptance band and the rewarded price cut.
// Does not offer: any state (purchase_flow.h keeps it).
#pragma once

namespace dealership::purchase {

inline constexpr float kAcceptFrom = 80.0f;   // slider values 80..100 are accepted as offered
inline constexpr float kSliderMax = 100.0f;

struct BargainRange {
  int minimum = 0;    // coins: the lowest offer the slider reaches
  float span = 0.0f;  // coins above the minimum (a whole number)
};

// d = percent / 100 × price, truncated; minimum = price − d; span = d.
BargainRange bargaining_range(int price, float percent);
// The slider's share: floor(slider) / 100 × floor(span), before rounding.
float slider_share(float slider, float span);
// The offer under the slider: minimum + share, rounded down (never below 0).
int slider_offer(int minimum, float span, float slider);
// The seller meets the player half-way: price + (price − offer) × −0.5, before truncation.
float counter_amount(int price, int offer);
// counter_amount truncated, never below 0.
int counter_price(int price, int offer);
// The seller takes an offer made with the slider at 80 to 100.
bool accepted(float slider);
// price − floor(percent / 100 × price), never below 0.
int video_discount(int price, int percent);

}  // namespace dealership::purchase
