/*
 * Checks the wording of the inspection's findings, looking for a fragment of the price line so
 * that the text around it may change.
 */
#include <gtest/gtest.h>

#include "trade/inspection_findings.h"

namespace dealership {
namespace {

TEST(InspectionFindings, ThePriceLineSaysWhichWayTheAskingPriceStandsAndWhatToDo) {
  struct Case {
    int asking, worth;
    const char* says;
  };
  // The gap is printed without a sign in both directions: 9500 - 8800 reads "700 above".
  const Case cases[] = {
      {8000, 8800, "asking 8000, worth 8800. 800 below its value: a good buy."},
      {9500, 8800, "asking 9500, worth 8800. 700 above its value: bargain it down."},
      {8800, 8800, "asking 8800, worth 8800. A fair price."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asking);
    EXPECT_NE(inspection::price_finding(c.asking, c.worth).find(c.says), std::string::npos)
        << inspection::price_finding(c.asking, c.worth);
  }
  // Only a difference between the two body texts is required.
  EXPECT_NE(inspection::body_finding(true), inspection::body_finding(false));
}

}  // namespace
}  // namespace dealership
