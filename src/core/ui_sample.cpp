// UISample's life in the scene: registration, the scene start, its published members
// and the helpers its steps share. The steps themselves: day_clock.cpp (every frame),
// office_opening.cpp (the first-run naming and the door), sleep.cpp.
#include "core/ui_sample.h"

#include "core/car_keys.h"
#include "core/day_keys.h"
#include "core/day_rules.h"
#include "core/game_manager.h"
#include "core/town_moves.h"
#include "core/week_countdown.h"
#include "platform/packages/weather/weather_system.h"
#include "platform/render/text_3d.h"
#include "platform/scene/world.h"
#include "platform/services/log.h"
#include "platform/store/save_store.h"
#include "platform/ui/widgets.h"

namespace dealership {

void UISample::awake() {
  // The first instance to wake keeps the registration; a later one leaves it alone, and on_destroy
  // clears it only for its holder.
  if (!_instance) _instance = this;
}

void UISample::on_destroy() {
  // Cleared so the day of a reloaded scene registers instead of a dangling one.
  if (_instance == this) _instance = nullptr;
}

// The order matters: first_start writes the day number and the auction countdown that the lines
// below read back. On a fresh save DayCount is therefore already 1 when the auction day is worked
// out, and auctionStartTime gets back the value it was configured with.
void UISample::start() {
  SaveStore& store = world().store();
  if (store.get_int(keys::FirsttimeDoorOpen) == 0) first_start();
  // A sleep leaves this at 1. The wake-up only starts a timed sequence, so the rest of the start
  // still runs in this frame.
  if (store.get_int(keys::SleeptimeStart) == 1) wake_up_after_sleep();
  restore_name();
  bind_name_field();
  const bool auction_day = day_rules::is_auction_day(store.get_int(keys::DayCount));
  startAuction = auction_day;
  auctionday = auction_day;
  auctionStartTime = store.get_float(keys::AutionStartTimesaveAmount);
  // The morning hour is only the fallback for a save without a clock; after that the day goes on
  // from the saved hour.
  set_clock(store.get_float(keys::TimeSave, day_rules::kMorningHours));
}

void UISample::first_start() {
  SaveStore& store = world().store();
  store.set_int(keys::DayCount, 1);
  // Stores the scene's configured seconds once; later starts overwrite the field from the save, so
  // changing the configured value does not reach an existing save.
  store.set_float(keys::AutionStartTimesaveAmount, auctionStartTime);
  world().set_active(point, true);
  // The map stays hidden until Save() shows it after the naming.
  if (GameManager* g = gm()) world().set_active(g->miniMap, false);
  start_sequence(office_name(), "officeName");
}

void UISample::wake_up_after_sleep() {
  // Cleared first, so one sleep gives one wake-up and a later scene start without a sleep goes
  // straight to the saved hour.
  world().store().set_int(keys::SleeptimeStart, 0);
  world().set_active(timeline, true);
  if (GameManager* g = gm()) {
    // The walker is put at the stop already now, behind the cut-scene; fade_off does it once more
    // when the day begins.
    if (CharacterTeleport* stops = CharacterTeleport::beside(*g)) stops->TelePortCharacter(kWakeUpBusStop);
  }
  // The cut-scene ends with the fade that starts the day.
  FadeOff(static_cast<float>(kWakeUpFade));
}

void UISample::restore_name() {
  SaveStore& store = world().store();
  // Without a saved name the field and the sign keep what the scene gave them.
  if (!store.has_key(saveKey)) return;
  const std::string name = store.get_string(saveKey);
  if (InputField* field = world().component<InputField>(input)) field->set_text(name);
  // The sign is set directly because start() binds the field's change event only after this call.
  Update3DText(name);
}

// Typing updates the sign at every change, while the save is written only when editing ends, which
// spares a flush per keystroke. The operations are given as text, so renaming either method means
// changing its name here as well.
void UISample::bind_name_field() {
  InputField* field = world().component<InputField>(input);
  if (!field) return;
  field->on_value_changed.add_binding(OpBinding{object_id(), "UISample", "Update3DText", {}});
  field->on_end_edit.add_binding(OpBinding{object_id(), "UISample", "SaveText", {}});
}

void UISample::OnedayPass() { world().log().info("PassOneday"); }

// --- helpers -----------------------------------------------------------------------------

GameManager* UISample::gm() const { return GameManager::instance; }

// Only a found countdown is kept. While the GameManager or its countdown is absent, the result is
// nullptr and the next call looks again, so callers must test it.
WeekCountdown* UISample::week() {
  if (!week_) {
    if (GameManager* g = gm()) week_ = WeekCountdown::beside(*g);
  }
  return week_;
}

// Follows GameManager to its weather object and on to the time module; a gap at any step gives
// nullptr, which the three helpers below turn into a default or no action.
TimeOfDay* UISample::clock() const {
  const GameManager* g = gm();
  const WeatherSystem* weather = g ? world().component<WeatherSystem>(g->weatherSystem) : nullptr;
  return weather ? weather->time_module() : nullptr;
}

float UISample::hours() const {
  const TimeOfDay* c = clock();
  // Without a clock the day reads as morning, so callers need no test of their own.
  return c ? c->hours() : day_rules::kMorningHours;
}

void UISample::set_clock(float hours) {
  if (TimeOfDay* c = clock()) c->set_hours(hours);
}

void UISample::set_simulating(bool on) {
  if (TimeOfDay* c = clock()) c->simulate = on;
}

void UISample::set_walking_controls(bool shown) {
  constexpr std::size_t kWalking = 1;   // GameManager::controls: driving, walking
  const GameManager* g = gm();
  // A list with only the driving entry is left untouched, so a scene without walking controls is
  // accepted.
  if (g && g->controls.size() > kWalking) world().set_active(g->controls[kWalking], shown);
}

void UISample::describe(Describe<UISample>& d) {
  d.op(MEMBER(OKSleep))
      .op(MEMBER(Save))
      .op(MEMBER(DoorOpen))
      .op(MEMBER(FadeOff))
      .op(MEMBER(AuctionOff))
      .op(MEMBER(SaveText))
      .op(MEMBER(Update3DText))
      .op(MEMBER(OnedayPass))
      .field(MEMBER(auctionday))
      .field(MEMBER(auctionTime))
      .field(MEMBER(chairStart))
      .field(MEMBER(auctionStartTime))
      .field(MEMBER(panelOn))
      .field(MEMBER(startAuction))
      .field(MEMBER(saveKey))
      .field(MEMBER(interactDistance))
      .field(MEMBER(mask))
      .field(MEMBER(beforeSleep))
      .field(MEMBER(panel))
      .ref(MEMBER(auctiondayStartPanel))
      .ref(MEMBER(Gototheofficepanel))
      .ref(MEMBER(auctionTimetext))
      .ref(MEMBER(auctionStartAlert))
      .ref(MEMBER(point))
      .ref(MEMBER(inputfieldPanelOn))
      .ref(MEMBER(officeObjectStart))
      .ref(MEMBER(text3D))
      .ref(MEMBER(input))
      .ref(MEMBER(doorCollider))
      .ref(MEMBER(playerCamera))
      .ref(MEMBER(character))
      .ref(MEMBER(hand))
      .ref(MEMBER(doorAnim))
      .ref(MEMBER(timeline))
      .ref(MEMBER(fadeInImage))
      .ref(MEMBER(sleepPanel))
      .ref(MEMBER(sleepPanel1))
      .ref(MEMBER(hourText))
      .ref(MEMBER(hourText1))
      .ref(MEMBER(hourText2))
      .ref(MEMBER(hourText3));
}

}  // namespace dealership
