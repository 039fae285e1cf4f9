#include "scenes/settings_panels.h"

#include <array>
#include <string>

#include "menu/settings_flow.h"
#include "menu/ad_reward_selector.h"
#include "menu/main_menue.h"
#include "menu/settings_keys.h"
#include "platform/scene/world.h"
#include "platform/store/save_store.h"
#include "scenes/settings_pages.h"
#include "scenes/ui_builder.h"

namespace dealership {
namespace {

constexpr float kPanelW = 780, kPanelH = 520;

// A row of buttons, button i bound to GameManager `op`(i); returns them.
std::vector<ObjectId> choice_row(UiBuilder& ui, ObjectId page, std::span<const char* const> captions,
                                 const char* op) {
  std::vector<ObjectId> buttons;
  for (std::size_t i = 0; i < captions.size(); ++i) {
    Button& b = ui.button(std::string(captions[i]) + "Btn", page, 20 + 185.0f * static_cast<float>(i), 20,
                          captions[i], 170);
    ui.calls(b, op, {std::to_string(i)});
    buttons.push_back(b.object_id());
  }
  return buttons;
}

}  // namespace

void build_settings_panels(World& world, SettingsFlow& settings, ObjectId pause_panel) {
  // The town's reward choice: nothing in the town picks one, so it pays nothing.
  world.create("AdRewardSelector", world.get(pause_panel).parent()).add_component<AdRewardSelector>();

  GameObject& panel = make_ui_object(world, "SettingsPanel", pause_panel, 280, 100, kPanelW, kPanelH);
  panel.add_component<Image>().color = {0.14f, 0.16f, 0.22f, 1.0f};
  MainMenue& menu = panel.add_component<MainMenue>();
  settings_pictures(menu);
  settings.settingsMenue = panel.id();
  settings.buttonSelected = menu.controlsSelted.front();
  settings.buttonUnselected = menu.controlsunlSelected.front();
  UiBuilder ui{world, settings.object_id(), "GameManager", kMenuButtonColour};
  static constexpr std::array<const char*, 4> kTabs{"Controls", "Graphics", "Sound", "Weather"};
  const auto pages = build_settings_pages(ui, menu, panel.id(), kTabs, 180, kPanelW - 20, kPanelH - 80);

  static constexpr std::array<const char*, 4> kControls{"Touch", "Wheel", "Tilt", "Joystick"};
  settings.controlsBtn = choice_row(ui, pages[0], kControls, "SetMobileController");
  controls_list_place(ui, pages[0], 20, 80, kPanelW - 60, 280);
  // The pause menu's MainMenue highlights the saved mode on the same buttons when it opens.
  menu.controlsBtn = settings.controlsBtn;

  static constexpr std::array<const char*, 3> kQuality{"Low", "Medium", "High"};
  settings.graphicsBtn = choice_row(ui, pages[1], kQuality, "SetQulitySetting");
  const int quality = world.store().get_int(keys::SetQuality, MainMenue::kDefaultQuality);
  show_choice(world, settings.graphicsBtn, quality, settings.buttonSelected, settings.buttonUnselected);

  ui.label("VolumeCaption", pages[2], 20, 25, 160, "Volume");
  GameObject& slider = make_ui_object(world, "volumeSlider", pages[2], 200, 25, 400, 30);
  slider.add_component<Slider>().on_value_changed.add_binding(OpBinding{ui.target, "GameManager", "SetVolume", {}});
  menu.volumeSlider = slider.id();

  static constexpr std::array<const char*, 3> kWeather{"Clear", "Rain", "Snow"};
  choice_row(ui, pages[3], kWeather, "weatherSet");
}

}  // namespace dealership
