/*
 * Fills a settings panel with five tabbed pages and records the objects they create in the fields
 * of the panel's MainMenue. Controls are wired along two routes: buttons made through `ui.calls`
 * reach that MainMenue, while the mode, level and weather choices and the volume slider reach
 * whatever component SettingsHandlers names. build_settings_view makes the empty pages first and
 * then hands each one to its own page builder, so position on a page is local to that page. The
 * choice buttons' ids also travel back to the caller in SettingsButtons.
 */
#include "scenes/settings_view.h"

#include <array>
#include <string>

#include "menu/main_menue.h"
#include "platform/scene/world.h"
#include "scenes/settings_pages.h"
#include "scenes/ui_builder.h"

namespace dealership {
namespace {

constexpr Vec4 kImageFrame{0.3f, 0.3f, 0.35f, 1.0f};
constexpr Vec4 kChoiceMark{1.0f, 0.75f, 0.2f, 1.0f};
constexpr float kSettingsRowHeight = 50.0f;   // reference pixels per display row

// One "< value >" row: a caption, the previous arrow, the value label, the next arrow.
ObjectId arrow_row(UiBuilder& ui, ObjectId page, float y, const std::string& name, const char* caption,
                   const char* initial, const char* previous, const char* next) {
  // `name` prefixes all four objects of the row, so rows need different names: "Units" gives
  // UnitsCaption, UnitsPreviousBtn, UnitsText and UnitsNextBtn. Only the value label is returned,
  // because its text is what changes later.
  ui.label(name + "Caption", page, 20, y + 5, 220, caption);
  ui.calls(ui.button(name + "PreviousBtn", page, 260, y, "<", 60), previous);
  Text& value = ui.label(name + "Text", page, 330, y + 5, 180, initial);
  value.alignment = 1;
  ui.calls(ui.button(name + "NextBtn", page, 520, y, ">", 60), next);
  return value.object_id();
}

// A row of buttons at `y`, button i calling the handlers' `op`(i); returns them.
template <std::size_t N>
std::vector<ObjectId> choice_buttons(UiBuilder& ui, ObjectId page, float y, float width,
                                     const std::array<const char*, N>& captions, const SettingsHandlers& handlers,
                                     const char* op) {
  std::vector<ObjectId> buttons;
  for (std::size_t i = 0; i < N; ++i) {
    // Buttons stand 10 apart: with a width of 118 the four modes start at 20, 148, 276 and 404,
    // and the last ends at 522.
    Button& b = ui.button(std::string(captions[i]) + "Btn", page, 20 + (width + 10) * static_cast<float>(i), y,
                          captions[i], width);
    // The index travels as text, so the order of `captions` decides the value sent: "Tilt", third
    // in its list, sends "2". Reordering captions changes what the handler receives, not just the
    // look.
    UiBuilder::bind(b, handlers.target, handlers.type, op, {std::to_string(i)});
    buttons.push_back(b.object_id());
  }
  return buttons;
}

std::vector<ObjectId> build_controls_page(UiBuilder& ui, MainMenue& menu, ObjectId page, const SettingsHandlers& h) {
  menu.controlMainImage = ui.box("controlMainImage", page, 20, 10, 360, 200, kImageFrame).id();
  menu.controlsmallImage = ui.box("controlsmallImage", page, 400, 10, 120, 120, kImageFrame).id();
  ui.calls(ui.button("PreviousControlBtn", page, 20, 230, "<", 60), "PreviousControl");
  ui.label("ControlsCaption", page, 90, 235, 220, "Controls").alignment = 1;
  ui.calls(ui.button("NextControlBtn", page, 320, 230, ">", 60), "NextControl");
  static constexpr std::array<const char*, 4> kModes{"Touch", "Wheel", "Tilt", "Joystick"};
  menu.controlsBtn = choice_buttons(ui, page, 300, 118, kModes, h, h.controls);
  // The list starts at 540 to clear both the small image, which ends at 520, and the last mode
  // button, which ends at 522.
  controls_list_place(ui, page, 540, 10, 340, 330);
  return menu.controlsBtn;
}

std::vector<ObjectId> build_graphics_page(UiBuilder& ui, MainMenue& menu, ObjectId page, const SettingsHandlers& h) {
  menu.graphicsBigImage = ui.box("graphicsBigImage", page, 20, 10, 360, 200, kImageFrame).id();
  ui.calls(ui.button("PreviousGraphicsBtn", page, 20, 230, "<", 60), "Previousgraphics");
  Text& quality = ui.label("graphicsText", page, 90, 235, 220, "HIGH");
  quality.alignment = 1;
  menu.graphicsText = quality.object_id();
  ui.calls(ui.button("NextGraphicsBtn", page, 320, 230, ">", 60), "NextGraphics");
  static constexpr std::array<const char*, 3> kLevels{"Low", "Medium", "High"};
  // The ids are kept in the menu as well as returned, so the menu and the caller both hold the
  // same list in level order.
  menu.graphicsBtn = choice_buttons(ui, page, 300, 170, kLevels, h, h.quality);
  return menu.graphicsBtn;
}

void build_display_page(UiBuilder& ui, MainMenue& menu, ObjectId page) {
  // Each row carries a pointer to the MainMenue field that receives its label, which lets one loop
  // fill six unrelated fields.
  struct Row {
    const char* name;
    const char* caption;
    const char* initial;
    const char* previous;
    const char* next;
    ObjectId MainMenue::*label;
  };
  // The operation names are plain text that the compiler cannot check against MainMenue. Their
  // uneven spelling and capitals are part of the name, so tidying one here alone would break its
  // match.
  static const std::array<Row, 6> kRows{{
      {"Units", "Units", "KM", "PreviousSystemOfUnit", "NextSystemOfUNit", &MainMenue::sytemofUNitText},
      {"Haptics", "Haptics", "ON", "Previoushyptic", "NextHyptic", &MainMenue::hypticsytemofunit},
      {"AntiAliasing", "Anti-aliasing", "ENABLE", "PreviousALIASING", "NextantiALIASING", &MainMenue::ALIASINGtext},
      {"Shadows", "Shadows", "ENABLE", "Previousshadow", "Nextantishadow", &MainMenue::shadowtext},
      {"PostProcessing", "Post-processing", "ENABLE", "Previouspostprossing", "NextPostprossing",
       &MainMenue::postprossingtext},
      {"Hdr", "HDR", "ENABLE", "PreviousHDR", "NextHDr", &MainMenue::hdrtext},
  }};
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    const Row& r = kRows[i];
    menu.*r.label = arrow_row(ui, page, 10 + kSettingsRowHeight * static_cast<float>(i), r.name, r.caption,
                              r.initial, r.previous, r.next);
  }
  // Six rows of 50 after a top margin of 10, plus a gap of 20, put this line at 330; it moves down
  // by itself when a row is added.
  const float y = 10 + kSettingsRowHeight * static_cast<float>(kRows.size()) + 20;
  ui.label("ScreenFitCaption", page, 20, y + 5, 220, "Screen fit");
  ui.calls(ui.button("ExpandBtn", page, 260, y, "Expand"), "Expandmode");
  ui.calls(ui.button("NormalBtn", page, 440, y, "Normal"), "NormalMode");
}

void build_sound_page(UiBuilder& ui, MainMenue& menu, ObjectId page, const SettingsHandlers& h) {
  ui.label("VolumeCaption", page, 20, 25, 160, "Volume");
  GameObject& slider = make_ui_object(ui.w, "volumeSlider", page, 200, 25, 400, 30);
  Slider& volume = slider.add_component<Slider>();
  if (h.volume) volume.on_value_changed.add_binding(OpBinding{h.target, h.type, h.volume, {}});
  menu.volumeSlider = slider.id();
  ui.label("SoundCaption", page, 20, 105, 160, "Sound");
  menu.toggleImage = ui.box("toggleImage", page, 200, 100, 60, 40, kImageFrame).id();
  static constexpr std::array<const char*, 2> kSound{"Off", "On"};
  // The index is both the argument sent and the position in `toggleOn`: 0 is "Off", 1 is "On". The
  // buttons start at 280 and 460, and each mark sits 10 beyond its button's 120 width. Marks start
  // hidden, so no choice looks selected until one is activated.
  for (std::size_t i = 0; i < kSound.size(); ++i) {
    const float x = 280 + 180.0f * static_cast<float>(i);
    ui.calls(ui.button(std::string("Sound") + kSound[i] + "Btn", page, x, 100, kSound[i], 120), "SounClickToggle",
             {std::to_string(i)});
    GameObject& mark = ui.box("toggleOn", page, x + 130, 112, 16, 16, kChoiceMark);
    mark.set_active(false);
    menu.toggleOn.push_back(mark.id());
  }
}

std::vector<ObjectId> build_weather_page(UiBuilder& ui, MainMenue& menu, ObjectId page, const SettingsHandlers& h) {
  menu.weatherBigImage = ui.box("weatherBigImage", page, 20, 10, 360, 200, kImageFrame).id();
  static constexpr std::array<const char*, 3> kWeathers{"Clear", "Rain", "Snow"};
  std::vector<ObjectId> buttons = choice_buttons(ui, page, 230, 170, kWeathers, h, h.weather);
  // The 180 step must equal choice_buttons' width plus 10, or the marks drift from their buttons.
  // The 77 centres a 16 wide mark under a 170 wide button, (170 - 16) / 2: the second button
  // starts at 200 and its mark at 277.
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    GameObject& mark = ui.box("weahterSelectedImage", page, 20 + 180.0f * static_cast<float>(i) + 77, 280, 16, 16,
                              kChoiceMark);
    mark.set_active(false);
    menu.weahterSelectedImage.push_back(mark.id());
  }
  // Unlike the control and graphics buttons, these are not stored in the menu; the returned list
  // is the only record of them here.
  return buttons;
}

}  // namespace

SettingsButtons build_settings_view(UiBuilder& menu_ui, MainMenue& menu, ObjectId panel,
                                    const SettingsHandlers& handlers) {
  // The order here fixes the page indices used below, so moving a tab means changing the matching
  // `pages[...]` too.
  static constexpr std::array<const char*, 5> kTabs{"Controls", "Graphics", "Display", "Sound", "Weather"};
  const auto pages = build_settings_pages(menu_ui, menu, panel, kTabs, 170, kSettingsViewWidth - 20,
                                          kSettingsViewHeight - 80);
  SettingsButtons buttons;
  buttons.controls = build_controls_page(menu_ui, menu, pages[0], handlers);
  buttons.quality = build_graphics_page(menu_ui, menu, pages[1], handlers);
  build_display_page(menu_ui, menu, pages[2]);
  build_sound_page(menu_ui, menu, pages[3], handlers);
  buttons.weather = build_weather_page(menu_ui, menu, pages[4], handlers);
  return buttons;
}

}  // namespace dealership
