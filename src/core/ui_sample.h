// UISample: the game's day, the scene singleton `_instance` (cleared when it goes).
//
// Offers: the clock from the saved "TimeSave" (8:00 on a fresh save), its four hour
// texts and "TimeSave" each frame; the day number "DayCount" and its auction days
// (every seventh), the morning notice and the auction window 10:00-15:00 with its
// countdown "AutionStartTimesaveAmount" (set from `auctionStartTime` on the very first
// start only, then carried over); the 17:18 warning and the 18:18 sleep panel that
// stops the clock; OKSleep (the next day: the week countdown 13 h shorter, out of the
// car, the scene again at 8:00 after 2 real seconds, waking at bus stop 3 with the
// cut-scene `timeline` and FadeOff); the first-run office naming (the name field, saved
// under `saveKey` when editing ends, the sign `text3D`, Save) and the look-at test that
// offers the hand button opening the office door (DoorOpen). AuctionOff closes the
// auction day.
// Does not offer: the week countdown (AuctionWeekTimer, reached through WeekCountdown),
// the hall and its bidding (auction), leaving the car or the bus stops (garage, reached
// through town_moves.h).
#pragma once

#include <string>

#include "platform/scene/object.h"

namespace dealership {

class GameManager;
class TimeOfDay;
class WeekCountdown;

class UISample final : public Component {
  DEALERSHIP_COMPONENT(UISample)
 public:
  static inline UISample* _instance = nullptr;

  ObjectId auctiondayStartPanel;   // today is an auction day (shown before 10:00)
  bool auctionday = false;         // the morning notice is still due
  ObjectId Gototheofficepanel;     // hint after the office was named
  bool auctionTime = true;         // the auction window is running
  bool chairStart = false;         // set with auctionTime while the window runs
  ObjectId auctionTimetext;        // "mm:ss"; its parent is the countdown box
  float auctionStartTime = 0.0f;   // seconds: the configured start, then the running countdown
  ObjectId auctionStartAlert;
  bool panelOn = false;            // the start alert was shown in this scene
  bool startAuction = false;       // today is an auction day
  ObjectId point;                  // first-run marker
  ObjectId inputfieldPanelOn;      // the office-name panel
  ObjectId officeObjectStart;      // first-run office scenery shown while naming
  std::string saveKey = "SavedText";
  ObjectId text3D;                 // the office sign (Text3D)
  ObjectId input;                  // the name field (InputField)
  ObjectId doorCollider;           // the blocker in the office doorway
  ObjectId playerCamera;           // the walking camera the look-at test casts from
  ObjectId character;              // the walker: its own capsule is not what it looks at
  float interactDistance = 5.0f;   // metres
  int mask = ~0;                   // physics layers the look-at test hits
  ObjectId hand;                   // the "open" button shown while the door is looked at
  ObjectId doorAnim;               // the office door (Animator); its Outline is the highlight
  ObjectId timeline;               // the wake-up cut-scene
  ObjectId fadeInImage;            // the full-screen fade (the tow's)
  bool beforeSleep = false;        // the 17:18 warning was shown today
  bool panel = false;              // the 18:18 sleep panel was shown today
  ObjectId sleepPanel;             // with the confirm button
  ObjectId sleepPanel1;            // the short warning
  ObjectId hourText, hourText1, hourText2, hourText3;

  static constexpr double kWarningSeconds = 2.0;     // real
  static constexpr double kStartAlertSeconds = 3.0;  // real
  static constexpr double kSleepReload = 2.0;        // real
  static constexpr double kWakeUpFade = 1.5;         // real: the cut-scene before FadeOff ends it
  static constexpr double kTimelineSeconds = 3.0;    // real: the cut-scene's card stays this long
  static constexpr int kWakeUpBusStop = 3;
  static constexpr int kNameLimit = 24;              // characters: the sign stays readable

  // The sleep panel's confirm button.
  void OKSleep();
  // The office-name panel's confirm button.
  void Save();
  // The hand button.
  void DoorOpen();
  // Wake-up fade: after `time` real seconds the day starts at the bus stop.
  void FadeOff(float time);
  // Closes the auction day (the week countdown back to 6 days 4 h).
  void AuctionOff();
  // The player takes a seat in the hall: the auction window's countdown box goes and
  // the day stops running it (startAuction off).
  void seated_in_hall();
  // The name field's end of editing: the name under saveKey, flushed.
  void SaveText(std::string text);
  // The name field's every change: onto the sign.
  void Update3DText(std::string text);
  void OnedayPass();

  static void describe(Describe<UISample>& d);

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void late_update() override;
  void on_destroy() override;

 private:
  GameManager* gm() const;
  // The week countdown beside the GameManager, found once (it lives as long as the scene).
  WeekCountdown* week();
  TimeOfDay* clock() const;
  float hours() const;
  void set_clock(float hours);
  void set_walking_controls(bool shown);
  void set_simulating(bool on);
  // Scene start.
  void first_start();
  void wake_up_after_sleep();
  void restore_name();
  void bind_name_field();
  // Every frame.
  void look_at_door();
  void morning_notice();
  void run_auction_window();
  void close_auction_window_after_hours();
  void close_auction_day();
  // Late in the frame.
  void show_hours();
  void evening();
  // Sleep and naming.
  void shorten_week();
  void leave_car_if_driving();
  void complete_day_one();
  Sequence office_name();
  Sequence sleep_reload();
  Sequence fade_off(float time);
  Sequence hide_after(ObjectId shown, double real_seconds);

  bool sleeping_ = false;          // OKSleep ran: the scene reloads shortly
  long shown_second_ = -1;         // the hour texts' last whole second
  float saved_hours_ = -1.0f;      // the clock last written to "TimeSave"
  WeekCountdown* week_ = nullptr;
};

}  // namespace dealership
