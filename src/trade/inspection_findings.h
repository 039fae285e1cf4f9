// What the inspection bars found, as the lines shown under them once they are full.
//
// Offers: the body line (dents or none, and what a repair does) and the price line
// (the asking price against the market value, and whether to bargain).
// Does not offer: the bars' filling (purchase_flow.h).
#pragma once

#include <string>

namespace dealership::inspection {

// The first bar: the bodywork.
std::string body_finding(bool dented);
// The second bar: the asking price against what the car is worth.
std::string price_finding(int asking, int market_value);

}  // namespace dealership::inspection
