// The controls list is drawn into the place the game's controls pages leave for it.
#include <gtest/gtest.h>

#include "app/window/controls_list.h"
#include "scenes/settings_pages.h"

namespace dealership {
namespace {

TEST(ControlsList, TheWindowLooksForThePlaceByTheNameTheGameGivesIt) {
  EXPECT_EQ(kControlsListPlace, kDesktopControlsName);
}

}  // namespace
}  // namespace dealership
