/*
 * Follows the naming of the office from the first start through a reload: the typed name is cut
 * and saved, Save opens the first day, and the next start shows the name without asking again.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/car_keys.h"
#include "core/day_keys.h"
#include "core/ui_sample.h"
#include "platform/render/text_3d.h"
#include "platform/services/analytics.h"
#include "scenes/town_fixture.h"

namespace dealership {
namespace {

using testing::Town;

// Counts the events recorded under one name, so that a test can tell one report from two.
int office_events(Town& town, const std::string& name) {
  const auto& e = town.world.analytics().events();
  return static_cast<int>(std::count_if(e.begin(), e.end(), [&](const AnalyticsEvent& a) { return a.name == name; }));
}

// The naming of the very first start, and what a later start keeps of it.
TEST(OfficeNaming, SaveOpensTheDayOnceAndALaterStartReadsTheNameBack) {
  Town town;
  town.ticks(1);
  UISample& day = *UISample::_instance;
  ASSERT_TRUE(town.shown(day.inputfieldPanelOn));
  InputField& field = *town.world.component<InputField>(day.input);
  ASSERT_TRUE(field.type("Dealer of the Lakeside Harbour Road"));
  // The text is already in the store before Save is called, so typing alone saves it. Spaces count
  // towards the 24 characters.
  EXPECT_EQ(town.store().get_string(keys::SavedText), "Dealer of the Lakeside H") << "cut to 24 characters";
  EXPECT_TRUE(town.store().flush_requested()) << "the name reaches the file at the frame's end";
  day.Save();
  EXPECT_EQ(town.store().get_int(keys::FirsttimeDoorOpen), 1);
  EXPECT_EQ(town.store().get_int(keys::firsttatotial), 1);
  EXPECT_EQ(office_events(town, "office_name"), 1);
  EXPECT_TRUE(town.shown(town.gm().miniMap));

  town.load();
  // The reload builds a new UISample, so the instance and its fields are fetched again instead of
  // reusing `day`.
  UISample& again = *UISample::_instance;
  EXPECT_FALSE(town.shown(again.inputfieldPanelOn));
  EXPECT_EQ(town.world.component<InputField>(again.input)->text(), "Dealer of the Lakeside H");
  EXPECT_EQ(town.world.component<Text3D>(again.text3D)->text, "Dealer of the Lakeside H");
  EXPECT_EQ(town.store().get_int(keys::DayCount), 1) << "the first day stays the first";
}

}  // namespace
}  // namespace dealership
