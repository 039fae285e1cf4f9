// The one settings view in both places a player meets it: the main menu and the town's
// pause panel offer the same controls under the same names, and a choice made with
// either panel's buttons shows on the whole of that panel.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "menu/menu_fixture.h"
#include "menu/settings_flow.h"

namespace dealership {
namespace {

using testing::Menu;

// Every control under `path`, by its path below it, with the kind of widget it is.
std::map<std::string, std::string> controls_under(World& world, const std::string& path) {
  GameObject* root = world.find_path(path);
  if (!root) throw std::runtime_error("no " + path);
  std::map<std::string, std::string> found;
  root->for_each_in_tree([&](GameObject& o) {
    const char* kind = o.get_component<Button>() ? "button" : o.get_component<Slider>() ? "slider" : nullptr;
    if (kind) found[world.path_of(o).substr(world.path_of(*root).size())] = kind;
  });
  return found;
}

TEST(SettingsView, TheMenuAndThePausePanelOfferTheSameControls) {
  Menu m;
  const auto menu = controls_under(m.world, "MainMenue/Canvas/SettingsPanel");
  m.open("Town");
  const auto pause = controls_under(m.world, "Town/Canvas/PausePanel/SettingsPanel");
  EXPECT_EQ(menu, pause);
  // Once one panel lacked these: the joystick, the display toggles, the sound toggle.
  for (const char* control : {"/ControlsPage/JoystickBtn", "/DisplayPage/UnitsNextBtn", "/DisplayPage/ExpandBtn",
                              "/SoundPage/SoundOffBtn", "/SoundPage/volumeSlider", "/GraphicsPage/NextGraphicsBtn",
                              "/GraphicsPage/LowBtn", "/WeatherPage/SnowBtn"}) {
    EXPECT_TRUE(pause.contains(control)) << control;
  }
}

// The town's own handlers (GameManager's buttons) and the pause menu's MainMenue (its
// arrows) share one view: whichever is pressed, the pictures, labels, marks and button
// lights all show the choice.
TEST(SettingsView, AChoiceInThePausePanelShowsOnItsWholeView) {
  Menu m("Town");
  m.world.find_component<SettingsFlow>()->PuaePanel();
  m.ticks(1);
  const std::string at = "Town/Canvas/PausePanel/SettingsPanel/";
  MainMenue& view = m.menu();
  const SettingsFlow& flow = *m.world.find_component<SettingsFlow>();
  m.press(at + "GraphicsTab");
  m.press(at + "GraphicsPage/LowBtn");
  EXPECT_EQ(m.text(view.graphicsText), "LOW");
  EXPECT_EQ(m.sprite(view.graphicsBigImage), "graphics_low");
  m.press(at + "GraphicsPage/NextGraphicsBtn");
  EXPECT_EQ(m.sprite(flow.graphicsBtn[1]), "button_selected") << "the arrow lights the level's button";
  EXPECT_EQ(m.sprite(flow.graphicsBtn[0]), "button_unselected");
  m.press(at + "ControlsTab");
  m.press(at + "ControlsPage/WheelBtn");
  EXPECT_EQ(m.sprite(view.controlMainImage), "controls_wheel");
  m.press(at + "WeatherTab");
  m.press(at + "WeatherPage/RainBtn");
  EXPECT_TRUE(m.on(view.weahterSelectedImage[1]));
  EXPECT_FALSE(m.on(view.weahterSelectedImage[0]));
  EXPECT_EQ(m.store().get_int("weatherSet"), 0) << "the town's weather button changes the weather now only";
}

TEST(SettingsView, TheMenusLevelButtonsLightTheChosenLevel) {
  Menu m;
  EXPECT_EQ(m.sprite(m.menu().graphicsBtn[2]), "button_selected") << "HIGH on a fresh install";
  m.press("MainMenue/Canvas/SettingsPanel/GraphicsTab");
  m.press("MainMenue/Canvas/SettingsPanel/GraphicsPage/LowBtn");
  EXPECT_EQ(m.sprite(m.menu().graphicsBtn[0]), "button_selected");
  EXPECT_EQ(m.sprite(m.menu().graphicsBtn[2]), "button_unselected");
  EXPECT_EQ(m.world.graphics().quality_level(), 0);
}

}  // namespace
}  // namespace dealership
