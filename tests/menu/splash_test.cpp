// The splash scene leaves for the menu after two real seconds, whatever the time scale.
#include <gtest/gtest.h>

#include "menu/menu_fixture.h"

namespace dealership {
namespace {

TEST(Splash, LoadsTheMenuAfterTwoRealSeconds) {
  testing::Menu m("Splash");
  m.world.time().time_scale = 0.0;   // real time: a frozen game clock does not hold it
  m.ticks(118);
  EXPECT_EQ(m.world.active_scene(), "Splash");
  m.ticks(2);
  EXPECT_EQ(m.world.active_scene(), "MainMenue");
}

}  // namespace
}  // namespace dealership
