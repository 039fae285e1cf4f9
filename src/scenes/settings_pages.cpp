/*
 * Builds the tabs and pages of a settings screen and loads a MainMenue with the pictures for its
 * states. Tabs, pages and pictures are matched by position alone: a tab sends its index as text,
 * and the same index picks its entry in settingMainImage and MainPanel. Both lists therefore have
 * to keep the order of the captions.
 */
#include "scenes/settings_pages.h"

#include "menu/main_menue.h"
#include "platform/scene/world.h"

namespace dealership {
namespace {

constexpr float kTabGap = 10.0f;
constexpr float kPageTop = 60.0f;   // below the tab row

}  // namespace

std::vector<ObjectId> build_settings_pages(UiBuilder& ui, MainMenue& menu, ObjectId panel,
                                           std::span<const char* const> captions, float tab_width,
                                           float page_width, float page_height) {
  std::vector<ObjectId> pages;
  for (std::size_t i = 0; i < captions.size(); ++i) {
    const std::string name = captions[i];
    // Each tab starts one width and one gap after the last: with a width of 100 they stand at x
    // 10, 120 and 230.
    Button& tab = ui.button(name + "Tab", panel, kTabGap + (tab_width + kTabGap) * static_cast<float>(i), kTabGap,
                            name, tab_width);
    UiBuilder::bind(tab, menu.object_id(), "MainMenue", "SettingBtnClick", {std::to_string(i)});
    menu.settingMainImage.push_back(tab.object_id());
    pages.push_back(ui.group(name + "Page", panel, kTabGap, kPageTop + kTabGap, page_width, page_height).id());
  }
  // Replaces the whole list, whereas settingMainImage is appended to, so a second call on the same
  // menu would leave more tabs than pages. It comes before show_settings_page so that page 0 is
  // there to show.
  menu.MainPanel = pages;
  menu.show_settings_page(0);   // the scene opens on page 0 with its tab highlighted
  return pages;
}

void controls_list_place(UiBuilder& ui, ObjectId page, float x, float y, float width, float height) {
  ui.group(std::string(kDesktopControlsName), page, x, y, width, height);
}

void settings_pictures(MainMenue& menu) {
  const Vec4 gold{1.0f, 0.75f, 0.2f, 1.0f};
  menu.settingManselected = {"tab_selected", gold};
  menu.settingManUnselected = {"tab_unselected", kMenuButtonColour};
  // These pictures carry their own colours (assets/ui): shown untinted.
  const Vec4 own{1, 1, 1, 1};
  menu.controlBiggImage = {{"controls_touch", own}, {"controls_wheel", own}, {"controls_tilt", own},
                           {"controls_joystick", own}};
  // The small pictures are derived from the big ones, "controls_tilt" giving
  // "controls_tilt_small", so both lists keep the same order and length.
  for (const Picture& big : menu.controlBiggImage) menu.controlsmalImage.push_back({big.sprite + "_small", own});
  // The chosen button keeps its white caption, so it takes a darker amber than the tabs.
  menu.controlsSelted.assign(4, Picture{"button_selected", {0.8f, 0.45f, 0.05f, 1.0f}});
  // Four entries, one for each control picture above; a fifth control needs both of these counts
  // raised.
  menu.controlsunlSelected.assign(4, Picture{"button_unselected", kMenuButtonColour});
  menu.graphicsBiggImage = {{"graphics_low", own}, {"graphics_medium", own}, {"graphics_high", own}};
  menu.weatherBigImageSet = {{"weather_clear", own}, {"weather_rain", own}, {"weather_snow", own}};
  // Off comes first, so index 0 is off and 1 is on.
  menu.toggleselcted = {{"sound_off", own}, {"sound_on", own}};
  menu.SelectedImageSlectec = {"menu_selected", {0.2f, 0.45f, 0.85f, 1}};
  menu.SelectedImageUnSelect = {"menu_unselected", {0.8f, 0.82f, 0.86f, 1}};
}

}  // namespace dealership
