#include "scenes/main_menu_scene.h"

#include <array>
#include <string>

#include "core/sound_manager.h"
#include "menu/ad_reward_selector.h"
#include "menu/main_menue.h"
#include "platform/scene/world.h"
#include "progression/achievement_manager.h"
#include "scenes/settings_pages.h"
#include "scenes/ui_builder.h"

namespace dealership {
namespace {

constexpr Vec4 kBackground{0.06f, 0.08f, 0.13f, 1.0f};
constexpr Vec4 kPanel{0.12f, 0.14f, 0.2f, 0.95f};
constexpr Vec4 kImageFrame{0.3f, 0.3f, 0.35f, 1.0f};
constexpr Vec4 kMark{1.0f, 0.75f, 0.2f, 1.0f};
constexpr float kRowHeight = 50.0f;         // reference pixels per settings row
constexpr float kPanelX = 320, kPanelY = 110, kPanelW = 920, kPanelH = 570;
constexpr const char* kGameScene = "Town";

// One "< value >" row: a caption, the previous arrow, the value label, the next arrow.
ObjectId arrow_row(UiBuilder& ui, ObjectId page, float y, const std::string& name, const char* caption,
                   const char* initial, const char* previous, const char* next) {
  ui.label(name + "Caption", page, 20, y + 5, 220, caption);
  ui.calls(ui.button(name + "PreviousBtn", page, 260, y, "<", 60), previous);
  Text& value = ui.label(name + "Text", page, 330, y + 5, 180, initial);
  value.alignment = 1;
  ui.calls(ui.button(name + "NextBtn", page, 520, y, ">", 60), next);
  return value.object_id();
}

void build_controls_page(UiBuilder& ui, MainMenue& menu, ObjectId page) {
  menu.controlMainImage = ui.box("controlMainImage", page, 20, 10, 360, 200, kImageFrame).id();
  menu.controlsmallImage = ui.box("controlsmallImage", page, 400, 10, 120, 120, kImageFrame).id();
  ui.calls(ui.button("PreviousControlBtn", page, 20, 230, "<", 60), "PreviousControl");
  ui.label("ControlsCaption", page, 90, 235, 220, "Controls").alignment = 1;
  ui.calls(ui.button("NextControlBtn", page, 320, 230, ">", 60), "NextControl");
  const std::array<const char*, 3> modes{"Touch", "Wheel", "Tilt"};
  for (std::size_t i = 0; i < modes.size(); ++i) {
    Button& b = ui.button(std::string(modes[i]) + "Btn", page, 20 + 180.0f * static_cast<float>(i), 300, modes[i]);
    ui.calls(b, "SetMobileController", {std::to_string(i)});
    menu.controlsBtn.push_back(b.object_id());
  }
  controls_list_place(ui, page, 540, 10, 340, 280);
}

void build_graphics_page(UiBuilder& ui, MainMenue& menu, ObjectId page) {
  menu.graphicsBigImage = ui.box("graphicsBigImage", page, 20, 10, 360, 200, kImageFrame).id();
  ui.calls(ui.button("PreviousGraphicsBtn", page, 20, 230, "<", 60), "Previousgraphics");
  Text& quality = ui.label("graphicsText", page, 90, 235, 220, "HIGH");
  quality.alignment = 1;
  menu.graphicsText = quality.object_id();
  ui.calls(ui.button("NextGraphicsBtn", page, 320, 230, ">", 60), "NextGraphics");
}

void build_display_page(UiBuilder& ui, MainMenue& menu, ObjectId page) {
  struct Row {
    const char* name;
    const char* caption;
    const char* initial;
    const char* previous;
    const char* next;
    ObjectId MainMenue::*label;
  };
  const std::array<Row, 6> rows{{
      {"Units", "Units", "KM", "PreviousSystemOfUnit", "NextSystemOfUNit", &MainMenue::sytemofUNitText},
      {"Haptics", "Haptics", "ON", "Previoushyptic", "NextHyptic", &MainMenue::hypticsytemofunit},
      {"AntiAliasing", "Anti-aliasing", "ENABLE", "PreviousALIASING", "NextantiALIASING", &MainMenue::ALIASINGtext},
      {"Shadows", "Shadows", "ENABLE", "Previousshadow", "Nextantishadow", &MainMenue::shadowtext},
      {"PostProcessing", "Post-processing", "ENABLE", "Previouspostprossing", "NextPostprossing",
       &MainMenue::postprossingtext},
      {"Hdr", "HDR", "ENABLE", "PreviousHDR", "NextHDr", &MainMenue::hdrtext},
  }};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    menu.*r.label = arrow_row(ui, page, 10 + kRowHeight * static_cast<float>(i), r.name, r.caption, r.initial,
                              r.previous, r.next);
  }
  const float y = 10 + kRowHeight * static_cast<float>(rows.size()) + 20;
  ui.label("ScreenFitCaption", page, 20, y + 5, 220, "Screen fit");
  ui.calls(ui.button("ExpandBtn", page, 260, y, "Expand"), "Expandmode");
  ui.calls(ui.button("NormalBtn", page, 440, y, "Normal"), "NormalMode");
}

void build_sound_page(UiBuilder& ui, MainMenue& menu, ObjectId page) {
  ui.label("VolumeCaption", page, 20, 25, 160, "Volume");
  GameObject& slider = make_ui_object(ui.w, "volumeSlider", page, 200, 25, 400, 30);
  slider.add_component<Slider>();
  menu.volumeSlider = slider.id();
  ui.label("SoundCaption", page, 20, 105, 160, "Sound");
  menu.toggleImage = ui.box("toggleImage", page, 200, 100, 60, 40, kImageFrame).id();
  const std::array<const char*, 2> captions{"Off", "On"};
  for (std::size_t i = 0; i < captions.size(); ++i) {
    const float x = 280 + 180.0f * static_cast<float>(i);
    ui.calls(ui.button(std::string("Sound") + captions[i] + "Btn", page, x, 100, captions[i], 120),
               "SounClickToggle", {std::to_string(i)});
    GameObject& mark = ui.box("toggleOn", page, x + 130, 112, 16, 16, kMark);
    mark.set_active(false);
    menu.toggleOn.push_back(mark.id());
  }
}

void build_weather_page(UiBuilder& ui, MainMenue& menu, ObjectId page) {
  menu.weatherBigImage = ui.box("weatherBigImage", page, 20, 10, 360, 200, kImageFrame).id();
  const std::array<const char*, 3> weathers{"Clear", "Rain", "Snow"};
  for (std::size_t i = 0; i < weathers.size(); ++i) {
    const float x = 20 + 180.0f * static_cast<float>(i);
    ui.calls(ui.button(std::string(weathers[i]) + "Btn", page, x, 230, weathers[i]), "SetWeahterSetting",
               {std::to_string(i)});
    GameObject& mark = ui.box("weahterSelectedImage", page, x + 72, 280, 16, 16, kMark);
    mark.set_active(false);
    menu.weahterSelectedImage.push_back(mark.id());
  }
}

void build_settings(UiBuilder& ui, MainMenue& menu, ObjectId settings) {
  static constexpr std::array<const char*, 5> kTabs{"Controls", "Graphics", "Display", "Sound", "Weather"};
  const auto pages = build_settings_pages(ui, menu, settings, kTabs, 170, kPanelW - 20, kPanelH - 80);
  build_controls_page(ui, menu, pages[0]);
  build_graphics_page(ui, menu, pages[1]);
  build_display_page(ui, menu, pages[2]);
  build_sound_page(ui, menu, pages[3]);
  build_weather_page(ui, menu, pages[4]);
}

// The achievements screen: a title and a close button for now; returns the close button.
Button& build_achievements(UiBuilder& ui, ObjectId canvas, AchievementManager& achievements) {
  GameObject& panel = ui.box("achievementPanel", canvas, kPanelX, kPanelY, kPanelW, kPanelH, kPanel);
  ui.label("AchievementsTitle", panel.id(), 20, 20, 400, "Achievements", 28);
  Button& close = ui.button("AchievementsCloseBtn", panel.id(), kPanelW - 180, kPanelH - 60, "Close");
  UiBuilder::bind(close, achievements.object_id(), "AchievementManager", "OnCloseAchievements");
  panel.set_active(false);
  achievements.achievementPanel = panel.id();
  return close;
}

// What became of the save (read-only, held by another game, moved aside): shown by the
// menu over everything else when the store has something to say.
void build_save_notice(UiBuilder& ui, MainMenue& menu, ObjectId canvas) {
  constexpr float kW = 720, kH = 260;
  GameObject& panel = ui.panel("saveNoticePanel", canvas, (1280 - kW) / 2, (720 - kH) / 2, kW, kH, false);
  ui.label("SaveNoticeTitle", panel.id(), 20, 16, kW - 40, "Your save", 24);
  Text& text = ui.label("saveNoticeText", panel.id(), 20, 60, kW - 40);
  text.object().get_component<RectTransform>()->height = kH - 140;   // a few wrapped lines
  menu.saveNoticeText = text.object_id();
  ui.closes(ui.button("SaveNoticeOkBtn", panel.id(), kW - 180, kH - 60, "OK"), panel.id());
  menu.saveNoticePanel = panel.id();
}

}  // namespace

void build_main_menu(World& world) {
  GameObject& root = world.create("MainMenue");
  root.set_active(false);
  MainMenue& menu = root.add_component<MainMenue>();
  settings_pictures(menu);
  world.create("AdRewardSelector", root.id()).add_component<AdRewardSelector>();
  AchievementManager& achievements =
      world.create("AchievementManager", root.id()).add_component<AchievementManager>();
  make_sound_manager(world, root.id());

  UiBuilder ui{world, root.id(), "MainMenue", kMenuButtonColour};
  GameObject& canvas = make_ui_object(world, "Canvas", root.id(), 0, 0, 1280, 720);
  canvas.add_component<Canvas>();
  canvas.add_component<Image>().color = kBackground;
  menu.canvasScaler = canvas.id();
  const ObjectId ui_root = canvas.id();

  ui.label("Title", ui_root, 40, 30, 600, "Used Car Dealership", 32).object().get_component<RectTransform>()->height =
      50;
  ui.label("CoinsCaption", ui_root, 900, 35, 90, "Coins");
  menu.coinText = ui.label("coinText", ui_root, 990, 35, 200, "0", 22).object_id();
  menu.coinsAddAnimation = ui.box("coinsAddAnimation", ui_root, 1200, 35, 30, 30, kMark).id();

  GameObject& settings = ui.box("SettingsPanel", ui_root, kPanelX, kPanelY, kPanelW, kPanelH, kPanel);
  build_settings(ui, menu, settings.id());
  Button& close = build_achievements(ui, ui_root, achievements);

  GameObject& column = ui.group("MainButtons", ui_root, 40, kPanelY, 240, 560);
  const ObjectId col = column.id();
  // E (a pad's A) starts, as it presses the shown action in the town.
  Button& play = ui.button("PlayBtn", col, 0, 0, "Play (E)", 220);
  play.shortcut = "interact";
  ui.calls(play, "PlayGame");
  // The menu reports the start; the button itself takes the player to the town.
  play.on_click.add_listener([w = &world] { w->load_scene(kGameScene); });

  Button& open_settings = ui.button("SettingsBtn", col, 0, 70, "Settings", 220);
  ui.switch_views(open_settings, achievements.achievementPanel, settings.id());
  ui.calls(open_settings, "SettingBtnClick", {"0"});
  ui.calls(open_settings, "MainColorChange", {"0"});
  Button& open_achievements = ui.button("AchievementsBtn", col, 0, 130, "Achievements", 220);
  ui.switch_views(open_achievements, settings.id(), achievements.achievementPanel);
  ui.calls(open_achievements, "AchivementOPen");
  ui.calls(open_achievements, "MainColorChange", {"1"});
  for (Button* b : {&open_settings, &open_achievements}) {
    menu.MainImageSlected.push_back(b->object_id());
    menu.selctedText.push_back(b->object().children().front());
  }
  // Closing the achievements brings the settings back.
  ui.switch_views(close, {}, settings.id());
  ui.calls(close, "MainColorChange", {"0"});
  menu.MainColorChange(0);

  ui.calls(ui.button("Reward1000Btn", col, 0, 220, "+1000 coins", 220), "RewardAds1000");
  ui.calls(ui.button("Reward2000Btn", col, 0, 280, "+2000 coins", 220), "RewardAds2000");
  ui.calls(ui.button("QuitBtn", col, 0, 370, "Quit", 220), "Qutite");
  build_save_notice(ui, menu, ui_root);   // last, so it draws over the rest
  root.set_active(true);
}

}  // namespace dealership
