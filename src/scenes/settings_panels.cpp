#include "scenes/settings_panels.h"

#include "menu/settings_flow.h"
#include "menu/ad_reward_selector.h"
#include "menu/main_menue.h"
#include "menu/settings_keys.h"
#include "platform/scene/world.h"
#include "platform/store/save_store.h"
#include "scenes/settings_pages.h"
#include "scenes/settings_view.h"
#include "scenes/ui_builder.h"

namespace dealership {

void build_settings_panels(World& world, SettingsFlow& settings, ObjectId pause_panel) {
  // The town's reward choice: nothing in the town picks one, so it pays nothing.
  const ObjectId town_canvas = world.get(pause_panel).parent();
  world.create("AdRewardSelector", town_canvas).add_component<AdRewardSelector>();

  GameObject& panel = make_ui_object(world, "SettingsPanel", pause_panel, 300, 100, kSettingsViewWidth,
                                     kSettingsViewHeight);
  panel.add_component<Image>().color = {0.14f, 0.16f, 0.22f, 1.0f};
  MainMenue& menu = panel.add_component<MainMenue>();
  settings_pictures(menu);
  menu.canvasScaler = town_canvas;   // its screen fit switches the town's interface
  settings.settingsMenue = panel.id();
  settings.buttonSelected = menu.controlsSelted.front();
  settings.buttonUnselected = menu.controlsunlSelected.front();
  UiBuilder menu_ui{world, panel.id(), "MainMenue", kMenuButtonColour};
  // The town's own handlers for the settings the design gives GameManager buttons for.
  const SettingsHandlers handlers{settings.object_id(), "GameManager", "SetMobileController", "SetQulitySetting",
                                  "weatherSet", "SetVolume"};
  const SettingsButtons buttons = build_settings_view(menu_ui, menu, panel.id(), handlers);
  settings.controlsBtn = buttons.controls;
  settings.graphicsBtn = buttons.quality;
  const int quality = world.store().get_int(keys::SetQuality, MainMenue::kDefaultQuality);
  show_choice(world, settings.graphicsBtn, quality, settings.buttonSelected, settings.buttonUnselected);
}

}  // namespace dealership
