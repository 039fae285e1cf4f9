/*
 * Builds the two result sentences as plain strings from the values passed in, so PurchaseFlow
 * decides when they are computed and shown.
 */
#include "trade/inspection_findings.h"

#include "platform/text_format.h"

namespace dealership::inspection {

std::string body_finding(bool dented) {
  return dented ? "Bodywork: dents found. A repair in the workshop raises its value."
                : "Bodywork: no dents or damage. It is worth its full market value.";
}

std::string price_finding(int asking, int market_value) {
  const std::string head = "Price: asking " + format_number(asking) + ", worth " + format_number(market_value);
  // Asking 9000 against 10000 gives "1000 below its value"; equal numbers pass both tests and
  // reach the fair price.
  if (asking < market_value) return head + ". " + format_number(market_value - asking) + " below its value: a good buy.";
  if (asking > market_value) return head + ". " + format_number(asking - market_value) + " above its value: bargain it down.";
  return head + ". A fair price.";
}

}  // namespace dealership::inspection
