/*
 * Builds the main menu's object tree in code and wires its buttons. The root carries the MainMenue
 * component and stays inactive until the tree is complete; helper objects and one canvas hang
 * below it. Ids of created objects are stored in fields of the menu and the achievement manager,
 * and clicks are bound to operations by name, so a renamed operation must be renamed here too.
 * Panels are made before the buttons that switch between them, because the switches take their
 * ids.
 */
#include "scenes/main_menu_scene.h"

#include <array>
#include <string>

#include "core/sound_manager.h"
#include "menu/ad_reward_selector.h"
#include "menu/main_menue.h"
#include "platform/scene/world.h"
#include "progression/achievement_manager.h"
#include "scenes/settings_pages.h"
#include "scenes/settings_view.h"
#include "scenes/ui_builder.h"

namespace dealership {
namespace {

constexpr Vec4 kBackground{0.06f, 0.08f, 0.13f, 1.0f};
constexpr Vec4 kPanel{0.12f, 0.14f, 0.2f, 0.95f};
constexpr Vec4 kMark{1.0f, 0.75f, 0.2f, 1.0f};
// The panels start at x 320, to the right of the button column, which spans 40 to 280.
constexpr float kPanelX = 320, kPanelY = 110, kPanelW = kSettingsViewWidth, kPanelH = kSettingsViewHeight;
constexpr const char* kGameScene = "Town";

// The achievements screen: a title and a close button for now; returns the close button.
Button& build_achievements(UiBuilder& ui, ObjectId canvas, AchievementManager& achievements) {
  GameObject& panel = ui.box("achievementPanel", canvas, kPanelX, kPanelY, kPanelW, kPanelH, kPanel);
  ui.label("AchievementsTitle", panel.id(), 20, 20, 400, "Achievements", 28);
  Button& close = ui.button("AchievementsCloseBtn", panel.id(), kPanelW - 180, kPanelH - 60, "Close");
  // This goes to the AchievementManager's own object, not to the menu; build_main_menu adds the
  // button's other effects.
  UiBuilder::bind(close, achievements.object_id(), "AchievementManager", "OnCloseAchievements");
  panel.set_active(false);
  // build_main_menu reads this id back to wire the view switches, so it must be set before they
  // are made.
  achievements.achievementPanel = panel.id();
  return close;
}

// What became of the save (read-only, held by another game, moved aside): shown by the
// menu over everything else when the store has something to say.
void build_save_notice(UiBuilder& ui, MainMenue& menu, ObjectId canvas) {
  constexpr float kW = 720, kH = 260;
  // Centred in the 1280x720 space: (1280 - 720) / 2 = 280 and (720 - 260) / 2 = 230.
  GameObject& panel = ui.panel("saveNoticePanel", canvas, (1280 - kW) / 2, (720 - kH) / 2, kW, kH, false);
  ui.label("SaveNoticeTitle", panel.id(), 20, 16, kW - 40, "Your save", 24);
  Text& text = ui.label("saveNoticeText", panel.id(), 20, 60, kW - 40);
  // 260 - 140 = 120, so the text runs from y 60 to 180 and stays clear of the OK button at 200.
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

  // The root's id and the type name make the MainMenue the receiver of the ui.calls bindings
  // below.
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
  build_settings_view(ui, menu, settings.id(),
                      SettingsHandlers{root.id(), "MainMenue", "SetMobileController", "SetQulitySetting",
                                       "SetWeahterSetting", nullptr});
  Button& close = build_achievements(ui, ui_root, achievements);

  // Button positions are relative to this column: PlayBtn at 0, 0 stands at 40, 110 on the canvas.
  GameObject& column = ui.group("MainButtons", ui_root, 40, kPanelY, 240, 560);
  const ObjectId col = column.id();
  // E (a pad's A) starts, as it presses the shown action in the town.
  Button& play = ui.button("PlayBtn", col, 0, 0, "Play (E)", 220);
  play.shortcut = "interact";
  ui.calls(play, "PlayGame");
  // The menu reports the start; the button itself takes the player to the town.
  play.on_click.add_listener([w = &world] { w->load_scene(kGameScene); });

  Button& open_settings = ui.button("SettingsBtn", col, 0, 70, "Settings", 220);
  // The first id is the view to hide and the second the one to show; the achievements button
  // passes the same two the other way round.
  ui.switch_views(open_settings, achievements.achievementPanel, settings.id());
  ui.calls(open_settings, "SettingBtnClick", {"0"});
  ui.calls(open_settings, "MainColorChange", {"0"});
  Button& open_achievements = ui.button("AchievementsBtn", col, 0, 130, "Achievements", 220);
  ui.switch_views(open_achievements, settings.id(), achievements.achievementPanel);
  ui.calls(open_achievements, "AchivementOPen");
  ui.calls(open_achievements, "MainColorChange", {"1"});
  // The order matters: settings is pushed first and gets index 0, achievements gets 1, matching
  // the numbers bound to MainColorChange above. The text entry is the button's first child, so a
  // child placed ahead of it would be taken instead.
  for (Button* b : {&open_settings, &open_achievements}) {
    menu.MainImageSlected.push_back(b->object_id());
    menu.selctedText.push_back(b->object().children().front());
  }
  // Closing the achievements brings the settings back.
  ui.switch_views(close, {}, settings.id());
  ui.calls(close, "MainColorChange", {"0"});
  // Called once the two lists above are filled. It marks settings as the starting choice, in step
  // with the achievements panel being hidden.
  menu.MainColorChange(0);

  ui.calls(ui.button("Reward1000Btn", col, 0, 220, "+1000 coins", 220), "RewardAds1000");
  ui.calls(ui.button("Reward2000Btn", col, 0, 280, "+2000 coins", 220), "RewardAds2000");
  ui.calls(ui.button("QuitBtn", col, 0, 370, "Quit", 220), "Qutite");
  build_save_notice(ui, menu, ui_root);   // last, so it draws over the rest
  // By now the menu's fields and the click bindings are set, so nothing in the tree becomes active
  // half wired.
  root.set_active(true);
}

}  // namespace dealership
