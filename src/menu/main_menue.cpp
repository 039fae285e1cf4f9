/*
 * Runs the menu's settings, coin label, tabs and reward buttons. A saved setting goes through one
 * setter that shows the choice, applies it where there is something to apply, and writes it to the
 * store; the arrows and start() use those same setters, so a loaded value takes the path of a
 * pressed one. The label-only toggles change just a field and a text. Rewards take two steps: the
 * choice is noted on AdRewardSelector, and pay_advert_reward pays it when the advert reports.
 * Pictures and objects are looked up by index, and an index outside a list skips that part.
 */
#include "menu/main_menue.h"

#include <array>
#include <utility>

#include "core/car_keys.h"
#include "core/sound_manager.h"
#include "menu/ad_reward_selector.h"
#include "menu/settings_keys.h"
#include "platform/packages/vehicle/vehicle_settings.h"
#include "platform/scene/world.h"
#include "platform/services/adverts.h"
#include "platform/services/analytics.h"
#include "platform/services/audio.h"
#include "platform/store/save_store.h"
#include "platform/store/store_status.h"
#include "platform/text_format.h"
#include "platform/ui/widgets.h"
#include "progression/achievement_manager.h"

namespace dealership {
namespace {

// The length of this list also decides which quality levels are passed to the graphics system. A
// further level needs its name here and a higher `last` in the arrows' cycle.
constexpr std::array kQualityNames = {"LOW", "MEDIUM", "HIGH"};
// Index 0 is the "on" word in both two-word lists, so a toggle holding 0 reads "ON" or "ENABLE".
constexpr std::array kOnOff = {"ON", "OFF"};
constexpr std::array kEnableDisable = {"ENABLE", "DISABLE"};
constexpr int kCycledControls = 3;   // joystick (3) is not on the arrows

// The arrows of every setting follow one rule with the setting's last value:
// next wraps any value at or above `last` to 0, previous wraps below 0 to `last`.
struct Cycle {
  int last;
  int next(int v) const { return v >= last ? 0 : v + 1; }
  // A value above `last` just steps down by one. With last = 2, a saved joystick (3) goes to 2 by
  // previous and to 0 by next, so both arrows lead back into the cycle.
  int previous(int v) const { return v - 1 < 0 ? last : v - 1; }
};
constexpr Cycle kThreeWay{2};   // controls, graphics
constexpr Cycle kFlip{1};       // units and the five label-only toggles

template <class List>
bool in_range(int index, const List& list) {
  // No index is valid for an empty list, so callers can pass lists the scene left unfilled.
  return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

void show(World& world, ObjectId object, bool shown) { world.set_active(object, shown); }

// Switches every object off, then objects[a] on (none when `a` is outside them).
void show_only(World& world, const std::vector<ObjectId>& objects, int a) {
  for (ObjectId o : objects) show(world, o, false);
  if (in_range(a, objects)) show(world, objects[static_cast<std::size_t>(a)], true);
}

}  // namespace

// Sets only the input mode; showing and saving are left to SetMobileController. The joystick (3)
// is accepted although it is not on the arrows. Any index outside 0 to 3 returns false and keeps
// the current mode.
bool select_mobile_input(World& world, int index) {
  // Controls mode index -> the vehicle package's mobile input mode.
  static constexpr std::array kInputModes = {MobileInputMode::touch, MobileInputMode::wheel, MobileInputMode::gyro,
                                             MobileInputMode::joystick};
  if (!in_range(index, kInputModes)) return false;
  world.system<VehicleSettings>().input_mode = kInputModes[static_cast<std::size_t>(index)];
  return true;
}

// --- start ----------------------------------------------------------------------------

void MainMenue::start() {
  SaveStore& store = world().store();
  // 1. The first-run grant happens in the menu scene only, never on the pause menu.
  if (world().active_scene() == "MainMenue") {
    // Zero means the grant has not been made yet. The coins are set, not added, and the flag is
    // written before the flush so that both reach the disk together.
    if (store.get_int(keys::FirstTimeEnter) == 0) {
      store.set_int(keys::Coins, kFirstRunCoins);
      store.set_int(keys::FirstTimeEnter, 1);
      store.flush();  // like any change of coins: a kill must not grant it twice
    }
    UpdateCoins();
    // UpdateCoins has just switched this animation on; it goes off again because showing the
    // balance at start is no gain of coins.
    show(world(), coinsAddAnimation, false);
    show_save_notice();
  }
  // 2.
  if (!_instance) _instance = this;
  // 3.
  const float volume = store.get_float(keys::MasterVolume, kDefaultVolume);
  // Also writes the volume back and sets the sound toggle, so a first run stores the default.
  SetVolume(volume);
  if (Slider* slider = world().component<Slider>(volumeSlider)) {
    // Set silently and before the listener is added, so placing the handle does not count as a
    // change by the player.
    slider->set_value_silently(volume);
    World* w = &world();
    const ObjectId self = object_id();
    // Looked up per change: the listener must not outlive this component.
    slider->on_value_changed.add_listener([w, self](float v) {
      if (MainMenue* menu = w->component<MainMenue>(self)) menu->SetVolume(v);
    });
  }
  // 4.
  SetMobileController(store.get_int(keys::MobileControls, 0));
  // The setters save what they are given, so after the first start the defaults used here are in
  // the store as well.
  SetQulitySetting(store.get_int(keys::SetQuality, kDefaultQuality));
  SetWeahterSetting(store.get_int(keys::weatherSet, 0));
  SytemofUnitscheck(store.get_int(keys::MeterKm, 0));
}

void MainMenue::on_destroy() {
  // Only the registered menu clears the pointer; a second one that goes away leaves the first
  // reachable.
  if (_instance == this) _instance = nullptr;
}

// --- coins and screens -----------------------------------------------------------------

void MainMenue::UpdateCoins() {
  // The amount is read from the store, so a caller has to write the new total before calling, as
  // the advert payout does.
  if (Text* t = world().component<Text>(coinText)) t->text = format_number(world().store().get_int(keys::Coins));
  show(world(), coinsAddAnimation, true);
}

// The store decides what happened to the save and how to say it; the menu shows it.
void MainMenue::show_save_notice() {
  const std::string notice = player_notice(world().store().status());
  set_label(world(), saveNoticeText, notice);
  // An empty notice means there is nothing to tell, and the panel is hidden.
  show(world(), saveNoticePanel, !notice.empty());
}

void MainMenue::AchivementOPen() {
  if (AchievementManager::Instance) AchievementManager::Instance->OnAchievementButtonClick();
}

// --- controls ----------------------------------------------------------------------------

void MainMenue::NextControl() { SetMobileController(kThreeWay.next(ControlcurrentIndex)); }
void MainMenue::PreviousControl() { SetMobileController(kThreeWay.previous(ControlcurrentIndex)); }

// Pressing next at 2 passes 0 here: the input mode becomes touch, the first pictures and button
// are shown, and 0 is stored.
void MainMenue::SetMobileController(int index) {
  select_mobile_input(world(), index);
  show_controls(index);
  world().store().set_int(keys::MobileControls, index);
}

// Changes only the display and the index the arrows start from; the input mode and the store are
// untouched.
void MainMenue::show_controls(int index) {
  ControlcurrentIndex = index;   // the arrows go on from what is shown
  if (in_range(index, controlBiggImage)) show_picture(world(), controlMainImage, controlBiggImage[index]);
  if (in_range(index, controlsmalImage)) show_picture(world(), controlsmallImage, controlsmalImage[index]);
  // All buttons go back to their unselected pictures first, so the one lit below is the only one
  // lit. The loop stops at the shorter list.
  for (std::size_t i = 0; i < controlsBtn.size() && i < controlsunlSelected.size(); ++i) {
    show_picture(world(), controlsBtn[i], controlsunlSelected[i]);
  }
  // The joystick's button is never lit (nor is any for a mode that does not exist).
  if (index >= 0 && index < kCycledControls && in_range(index, controlsBtn) && in_range(index, controlsSelted)) {
    show_picture(world(), controlsBtn[index], controlsSelted[index]);
  }
}

// --- graphics ------------------------------------------------------------------------------

void MainMenue::NextGraphics() { SetQulitySetting(kThreeWay.next(graphicscurrentIndex)); }
void MainMenue::Previousgraphics() { SetQulitySetting(kThreeWay.previous(graphicscurrentIndex)); }

// An index without a quality name leaves the graphics level as it was. From 0, the previous arrow
// passes 2, so "HIGH" is shown, applied and stored.
void MainMenue::SetQulitySetting(int index) {
  show_quality(index);
  if (in_range(index, kQualityNames)) world().graphics().set_quality_level(index);
  world().store().set_int(keys::SetQuality, index);
}

void MainMenue::show_quality(int index) {
  graphicscurrentIndex = index;   // the arrows go on from what is shown
  if (in_range(index, graphicsBiggImage)) show_picture(world(), graphicsBigImage, graphicsBiggImage[index]);
  if (in_range(index, kQualityNames)) set_label(world(), graphicsText, kQualityNames[static_cast<std::size_t>(index)]);
  // The level buttons share the controls buttons' look.
  if (!controlsSelted.empty() && !controlsunlSelected.empty()) {
    // An index without a name is turned into -1, which matches no button, so none is lit. One
    // picture pair serves all level buttons, and front() relies on the test above for lists that
    // are not empty.
    show_choice(world(), graphicsBtn, in_range(index, kQualityNames) ? index : -1, controlsSelted.front(),
                controlsunlSelected.front());
  }
}

// --- units and the label-only toggles ---------------------------------------------------------

void MainMenue::NextSystemOfUNit() {
  // The arrow has to store the new value itself, because SytemofUnitscheck does not change
  // systemofUnit.
  systemofUnit = kFlip.next(systemofUnit);
  SytemofUnitscheck(systemofUnit);
}

void MainMenue::PreviousSystemOfUnit() {
  systemofUnit = kFlip.previous(systemofUnit);
  SytemofUnitscheck(systemofUnit);
}

// Only 1 reads "METERS"; any other value reads "KM". The value is stored as given, and the click
// sound belongs to the setter, not to the arrows.
void MainMenue::SytemofUnitscheck(int a) {
  set_label(world(), sytemofUNitText, a == 1 ? "METERS" : "KM");
  world().store().set_int(keys::MeterKm, a);
  SoundManager::cue(&SoundManager::BTNClick);
}

// One routine serves the five label-only toggles: the member pointers say which value to turn and
// which label to write. From 0 both directions give 1, so HypticUnit then reads "OFF" and the
// others "DISABLE". The value is not written to the store.
void MainMenue::flip(int MainMenue::*value, bool next, ObjectId MainMenue::*label) {
  this->*value = next ? kFlip.next(this->*value) : kFlip.previous(this->*value);
  // The two lists must keep the same length, because the conditional needs a single array type.
  const auto& names = value == &MainMenue::HypticUnit ? kOnOff : kEnableDisable;
  if (in_range(this->*value, names)) set_label(world(), this->*label, names[static_cast<std::size_t>(this->*value)]);
}

void MainMenue::NextHyptic() { flip(&MainMenue::HypticUnit, true, &MainMenue::hypticsytemofunit); }
void MainMenue::Previoushyptic() { flip(&MainMenue::HypticUnit, false, &MainMenue::hypticsytemofunit); }
void MainMenue::NextantiALIASING() { flip(&MainMenue::ALIASING, true, &MainMenue::ALIASINGtext); }
void MainMenue::PreviousALIASING() { flip(&MainMenue::ALIASING, false, &MainMenue::ALIASINGtext); }
void MainMenue::Nextantishadow() { flip(&MainMenue::shadow, true, &MainMenue::shadowtext); }
void MainMenue::Previousshadow() { flip(&MainMenue::shadow, false, &MainMenue::shadowtext); }
void MainMenue::NextPostprossing() { flip(&MainMenue::postprossing, true, &MainMenue::postprossingtext); }
void MainMenue::Previouspostprossing() { flip(&MainMenue::postprossing, false, &MainMenue::postprossingtext); }
void MainMenue::NextHDr() { flip(&MainMenue::hdr, true, &MainMenue::hdrtext); }
void MainMenue::PreviousHDR() { flip(&MainMenue::hdr, false, &MainMenue::hdrtext); }

// --- sound ------------------------------------------------------------------------------------

void save_master_volume(World& world, float volume) {
  world.audio().set_master_volume(volume);
  // Reads the volume back from the audio system, so the store holds what is in force even if that
  // differs from the value asked for.
  world.store().set_float(keys::MasterVolume, world.audio().master_volume());
}

void MainMenue::SetVolume(float volume) {
  save_master_volume(world(), volume);
  // Any volume above zero counts as sound on: 0.3 selects entry 1, and 0 selects entry 0.
  show_sound(volume > 0.0f ? 1 : 0);
}

// The toggle shows whether anything is heard, from the start and after the slider too:
// otherwise it shows neither choice until pressed.
void MainMenue::show_sound(int a) {
  show_only(world(), toggleOn, a);
  // An index outside the list keeps the toggle's last picture, while show_only has already
  // switched all its objects off.
  if (in_range(a, toggleselcted)) show_picture(world(), toggleImage, toggleselcted[static_cast<std::size_t>(a)]);
}

// The index doubles as the volume: 0 stores and applies 0.0, and 1 stores and applies 1.0, not the
// level the slider had before.
void MainMenue::SounClickToggle(int a) {
  show_sound(a);
  world().store().set_float(keys::MasterVolume, static_cast<float>(a));
  world().audio().set_master_volume(static_cast<float>(a));
}

// --- weather and scaling -----------------------------------------------------------------------

void MainMenue::SetWeahterSetting(int index) {
  // The menu only shows and stores the choice; applying the weather is not done here.
  show_weather(index);
  world().store().set_int(keys::weatherSet, index);
}

void MainMenue::show_weather(int index) {
  if (in_range(index, weatherBigImageSet)) show_picture(world(), weatherBigImage, weatherBigImageSet[index]);
  // Runs even when the index has no big picture: the old picture then stays, but the marks still
  // follow the index.
  show_only(world(), weahterSelectedImage, index);
}

void MainMenue::Expandmode() {
  if (Canvas* c = world().component<Canvas>(canvasScaler)) c->match_mode = Canvas::ScreenMatch::Expand;
}

void MainMenue::NormalMode() {
  if (Canvas* c = world().component<Canvas>(canvasScaler)) c->match_mode = Canvas::ScreenMatch::MatchWidthOrHeight;
}

// --- pages and tabs -------------------------------------------------------------------------------

namespace {

// Entry `a` gets `on` and its label `label_on`; every other entry `off` and `label_off`.
void highlight(World& world, const std::vector<ObjectId>& entries, const std::vector<ObjectId>& labels, int a,
               const Picture& on, const Picture& off, Vec4 label_on, Vec4 label_off) {
  show_choice(world, entries, a, on, off);
  for (std::size_t i = 0; i < entries.size() && i < labels.size(); ++i) {
    // cmp_equal compares the unsigned i and the signed a by value, so a negative a matches no
    // entry and every label gets label_off.
    if (Text* t = world.component<Text>(labels[i])) t->color = std::cmp_equal(i, a) ? label_on : label_off;
  }
}

constexpr Vec4 kWhite{1, 1, 1, 1};
constexpr Vec4 kBlack{0, 0, 0, 1};

}  // namespace

void MainMenue::SettingBtnClick(int a) {
  // The page change itself makes no sound; the click is added here, for the button press only.
  show_settings_page(a);
  SoundManager::cue(&SoundManager::BTNClick);
}

void MainMenue::show_settings_page(int a) {
  show_only(world(), MainPanel, a);
  std::vector<ObjectId> labels;   // a tab's label is its first child
  for (ObjectId tab : settingMainImage) {
    const GameObject* o = world().find(tab);
    // An empty id holds the place of a tab without a child. Leaving it out would shift the list,
    // and later tabs would colour each other's labels.
    labels.push_back(o && !o->children().empty() ? o->children().front() : ObjectId{});
  }
  highlight(world(), settingMainImage, labels, a, settingManselected, settingManUnselected, kBlack, kWhite);
}

void MainMenue::MainColorChange(int a) {
  // The label colours are the reverse of the settings tabs: white on the selected picture, black
  // on the others.
  highlight(world(), MainImageSlected, selctedText, a, SelectedImageSlectec, SelectedImageUnSelect, kWhite, kBlack);
}

// --- adverts, play, quit ----------------------------------------------------------------------------

void MainMenue::request_reward(int choice) {
  Adverts& adverts = world().adverts();
  // Shown only when one is loaded; a press while an advert still shows must not change
  // what that advert pays.
  if (!adverts.is_ready() || !AdRewardSelector::_instance) return;
  // Noted before the advert is shown, because the payout reads it when the report arrives and then
  // resets it to None.
  AdRewardSelector::_instance->rewardedadspackage = static_cast<RewardeadsReward>(choice);
  World* w = &world();
  // The callback holds the world and not this menu, which may be gone by the time the advert pays.
  adverts.show_rewarded([w] { pay_advert_reward(*w); });
}

void MainMenue::RewardAds1000() { request_reward(static_cast<int>(RewardeadsReward::coins1000)); }
void MainMenue::RewardAds2000() { request_reward(static_cast<int>(RewardeadsReward::coins2000)); }

// Only logs the event and plays the click; no scene is loaded from here.
void MainMenue::PlayGame() {
  world().analytics().LogEvent("start_game");
  SoundManager::cue(&SoundManager::BTNClick);
}

void MainMenue::Qutite() { world().request_quit(); }

void MainMenue::describe(Describe<MainMenue>& d) {
  d.op(MEMBER(UpdateCoins))
      .op(MEMBER(AchivementOPen))
      .op(MEMBER(NextControl))
      .op(MEMBER(PreviousControl))
      .op(MEMBER(SetMobileController))
      .op(MEMBER(NextGraphics))
      .op(MEMBER(Previousgraphics))
      .op(MEMBER(SetQulitySetting))
      .op(MEMBER(NextSystemOfUNit))
      .op(MEMBER(PreviousSystemOfUnit))
      .op(MEMBER(SytemofUnitscheck))
      .op(MEMBER(NextHyptic))
      .op(MEMBER(Previoushyptic))
      .op(MEMBER(NextantiALIASING))
      .op(MEMBER(PreviousALIASING))
      .op(MEMBER(Nextantishadow))
      .op(MEMBER(Previousshadow))
      .op(MEMBER(NextPostprossing))
      .op(MEMBER(Previouspostprossing))
      .op(MEMBER(NextHDr))
      .op(MEMBER(PreviousHDR))
      .op(MEMBER(SetVolume))
      .op(MEMBER(SounClickToggle))
      .op(MEMBER(SetWeahterSetting))
      .op(MEMBER(Expandmode))
      .op(MEMBER(NormalMode))
      .op(MEMBER(SettingBtnClick))
      .op(MEMBER(MainColorChange))
      .op(MEMBER(RewardAds1000))
      .op(MEMBER(RewardAds2000))
      .op(MEMBER(PlayGame))
      .op(MEMBER(Qutite))
      .field(MEMBER(ControlcurrentIndex))
      .field(MEMBER(graphicscurrentIndex))
      .field(MEMBER(systemofUnit))
      .field(MEMBER(HypticUnit))
      .field(MEMBER(ALIASING))
      .field(MEMBER(shadow))
      .field(MEMBER(postprossing))
      .field(MEMBER(hdr))
      .ref(MEMBER(coinText))
      .ref(MEMBER(coinsAddAnimation))
      .ref(MEMBER(controlMainImage))
      .ref(MEMBER(controlsmallImage))
      .ref(MEMBER(controlsBtn))
      .ref(MEMBER(graphicsBigImage))
      .ref(MEMBER(graphicsText))
      .ref(MEMBER(graphicsBtn))
      .ref(MEMBER(sytemofUNitText))
      .ref(MEMBER(hypticsytemofunit))
      .ref(MEMBER(ALIASINGtext))
      .ref(MEMBER(shadowtext))
      .ref(MEMBER(postprossingtext))
      .ref(MEMBER(hdrtext))
      .ref(MEMBER(volumeSlider))
      .ref(MEMBER(toggleImage))
      .ref(MEMBER(toggleOn))
      .ref(MEMBER(weatherBigImage))
      .ref(MEMBER(weahterSelectedImage))
      .ref(MEMBER(canvasScaler))
      .ref(MEMBER(MainPanel))
      .ref(MEMBER(settingMainImage))
      .ref(MEMBER(MainImageSlected))
      .ref(MEMBER(selctedText))
      .ref(MEMBER(saveNoticePanel))
      .ref(MEMBER(saveNoticeText));
}

}  // namespace dealership
