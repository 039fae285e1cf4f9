// The keys that stand in for the town's on-screen actions reach every one of them.
#include <gtest/gtest.h>

#include "platform/ui/widgets.h"
#include "scenes/town_fixture.h"

namespace dealership {
namespace {

TEST(TownShortcuts, EveryActionButtonAnswersItsKey) {
  testing::Town town;
  struct Case {
    const char* button;
    const char* input;
  };
  // Eight buttons share "interact" and two share "pause", so the table fixes only which input each
  // button holds. No key is pressed here.
  const Case cases[] = {
      {"barginStartBtn", "interact"}, {"talkCustomerBtn", "interact"}, {"directenterBtn", "interact"},
      {"carEnterBtn", "interact"},    {"putsaleBtn", "interact"},      {"aftersalePutBtn", "interact"},
      {"putSaleBtn", "interact"},     {"carExitButton", "interact"},   {"PauseBtn", "pause"},
      {"ResumeBtn", "pause"},
  };
  for (const Case& c : cases) {
    const GameObject* object = town.world.find_any_by_name(c.button);
    // Each ASSERT guards the pointer used next and ends the whole test, while a wrong input name
    // only fails its own row.
    ASSERT_NE(object, nullptr) << c.button;
    const Button* button = object->get_component<Button>();
    ASSERT_NE(button, nullptr) << c.button;
    EXPECT_EQ(button->shortcut, c.input) << c.button;
  }
}

}  // namespace
}  // namespace dealership
