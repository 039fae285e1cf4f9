/*
 * Plays the game at random through protocol lines and stops at the first broken invariant or when
 * the frame budget is used up. play() repeats act(), which draws a weighted action; each action
 * goes through line(), which records the text, runs it, checks the town and starts a new game on
 * the same save folder when one has ended. Once line() returns false the monkey has stopped, so
 * actions chain their lines with && and end there. The recorded text is a replay script, split
 * into one part for each game.
 */
#include "monkey/monkey.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <random>
#include <span>
#include <sstream>
#include <vector>

#include "auction/auction_flow.h"
#include "auction/auction_seat_prompt.h"
#include "auction/hall_hours.h"
#include "core/game_manager.h"
#include "garage/car_records.h"
#include "garage/driving_flow.h"
#include "monkey/in_process_game.h"
#include "monkey/town_invariants.h"
#include "platform/automation/object_lookup.h"
#include "platform/automation/script_text.h"
#include "platform/text_format.h"
#include "platform/ui/widgets.h"
#include "trade/purchaser_ai.h"

namespace dealership::monkey {
namespace {

using automation::text_argument;
using automation::word_argument;

constexpr std::string_view kHeldInputs[] = {"throttle",  "brake",     "steer-left", "steer-right",
                                            "handbrake", "interact",  "walk-forward", "walk-back",
                                            "walk-left", "walk-right", "run",        "pause"};
constexpr std::string_view kAxes[] = {"look-x", "look-y", "zoom", "move-x", "move-y", "steer"};
// These are pasted into the line as they stand, without word_argument, so a new entry must already
// be in the form the type command reads.
constexpr std::string_view kTyped[] = {"0", "7", "12345", "-5", "99999999999", "1e9", "abc", "\"\"", "That’s it"};

// How keen the monkey is on a button, by a part of its path: a player mostly plays on
// and now and then leaves for the menu, quits or resets. The first match counts.
struct ButtonTaste {
  std::string_view part;
  int weight;
};
constexpr ButtonTaste kTastes[] = {
    {"Quit", 1},  {"MainMenue", 1}, {"ResetGame", 1}, {"PauseBtn", 1}, {"PlayBtn", 12}, {"Resume", 12},
    // The workshop: the mechanic's offer, the lift, the damage button and its quick repair.
    {"TalkMechanic", 8}, {"RePairCar", 8}, {"demadgeBtn", 8}, {"gamePlayrepair", 8},
    {"Close", 6}, {"Back", 6},      {"Buy", 6},       {"Sale", 6},     {"Sell", 6},
    {"Enter", 6}, {"Two", 6},       {"Offer", 6},     {"Talk", 6},     {"Bargin", 6},
    // The hall: take the seat, bid, go on to the next car; stand up or leave less often.
    {"auctionSit", 10}, {"auctionBidButton", 8}, {"auctionNext", 6}, {"auctionStand", 2}, {"auctionLeave", 2},
    {"noCarLeave", 3},
};
// Besides being the weight of a button that matches nothing, this is the limit below which
// press_button hesitates, so the entries with weight 1 or 2 are also pressed less often when
// drawn.
constexpr int kPlainTaste = 3;

// The part may match anywhere in the path, parents' names included, and case matters. Weights must
// stay above zero, because one_by_taste draws from their sum.
int taste(std::string_view path) {
  for (const ButtonTaste& t : kTastes) {
    if (path.find(t.part) != std::string_view::npos) return t.weight;
  }
  return kPlainTaste;
}

constexpr int kHallBusStop = 4;        // the bus stop by the auction hall
constexpr float kWalkArrival = 1.5f;   // metres
constexpr float kDriveArrival = 4.0f;  // metres
constexpr float kFullSteerAngle = 35.0f;   // degrees off the target that steer fully

// The commands in this text depend on how start_game writes a part: csplit cuts at lines starting
// with "# part " and sed reads the options from the "# args: " line. Change them together.
std::string replay_header(const MonkeyOptions& o) {
  return "# The monkey's game, seed " + std::to_string(o.seed) +
         ". Each '# part' is one game on the same save folder, started with its '# args:'.\n"
         "# Replay: mkdir DIR; csplit -s -z -f part FILE '/^# part /' '{*}'; for p in part*; do\n"
         "#   dealership --headless --script $p --save-dir DIR $(sed -n 's/^# args: //p' $p); done\n";
}

// Measured from the z axis towards the x axis, hence x as the first argument: a target straight
// along +x gives atan2(1, 0), which is 90 degrees.
float heading_to(Vec3 from, Vec3 to) { return glm::degrees(std::atan2(to.x - from.x, to.z - from.z)); }

// Height is left out, so a target on a slope or another level still counts as reached.
float flat_distance(Vec3 a, Vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// One monkey's run over as many games as it takes. The dice, the frame count and the replay carry
// on from game to game, while the world is replaced, so nothing that points into it may be kept
// across a restart.
class Monkey {
 public:
  // The replay file has to be open before start_game, which writes the first part's heading.
  explicit Monkey(const MonkeyOptions& options) : options_(options), rng_(options.seed) {
    if (!options.replay_file.empty()) replay_file_.open(options.replay_file);
    start_game(std::nullopt);
  }

  // Can be called once, since it moves the report out. The frames are counted before the game is
  // dropped, because the current game's share is read from its world.
  MonkeyReport play() {
    while (!stop_) act();
    report_.frames = frames();
    report_.replay = replay_;
    game_.reset();
    return std::move(report_);
  }

 private:
  using Act = bool (Monkey::*)();
  // An action returns false when it cannot be done now or when the monkey stopped during it.
  struct Action {
    int weight;
    Act act;
  };

  // --- the dice ---------------------------------------------------------------------
  std::size_t pick(std::size_t n) { return static_cast<std::size_t>(rng_() % n); }
  // Both ends are included: between(1, 3) adds a pick of 0 to 2 to 1.
  int between(int lo, int hi) { return lo + static_cast<int>(pick(static_cast<std::size_t>(hi - lo + 1))); }
  bool chance(int percent) { return between(1, 100) <= percent; }
  // Draws one of 10001 evenly spaced values, both ends included: for -1 to 1, a draw of 0 gives
  // -1, 5000 gives 0 and 10000 gives 1.
  float uniform(float lo, float hi) {
    return lo + (hi - lo) * static_cast<float>(rng_() % 10001) / 10000.0f;
  }
  // Two decimals: values a player's drag could give, and short replay lines.
  static std::string number(float v) { return format_number(std::round(v * 100.0f) / 100.0f); }

  // --- the game ---------------------------------------------------------------------
  void start_game(std::optional<std::string> scene) {
    game_.reset();   // the game before lets go of the save first
    GameStart start{options_.save_dir, options_.assets_dir, options_.seed, options_.clock, std::move(scene)};
    ++report_.games;
    // Written before the game is built, so the replay names the part even if its start throws.
    // Each part gets the same game seed; only the monkey's own dice go on.
    write("# part " + std::to_string(report_.games) + "\n# args: " + start.args() + "\n");
    // Comes after the first "# part" line, so that the replay file begins with that line and
    // csplit's piece before it is empty, which -z drops.
    if (report_.games == 1) write(replay_header(options_));
    game_ = std::make_unique<InProcessGame>(start);
    // An id from the world just dropped means nothing in the new one, so the town counts as unseen
    // again.
    town_seen_ = {};
  }

  // A world counts from zero, so with 500 frames in ended games and 20 in this one the result is
  // 520.
  std::uint64_t frames() const { return frames_before_ + (game_ ? game_->world().time().frame_count : 0); }
  World& world() { return game_->world(); }
  bool in_town() { return world().active_scene() == "Town" && GameManager::instance; }
  // In the town with its clock running: not on the pause panel.
  bool playing() { return in_town() && world().time().time_scale > 0.0; }

  void write(const std::string& text) {
    replay_ += text;
    // Flushed on each write, so a line that brings the whole process down is already in the file.
    if (replay_file_) replay_file_ << text << std::flush;
  }

  // A town is checked once it has run a frame: no player sees it before. A town loaded
  // anew has a GameManager object of its own.
  bool town_has_run() {
    const ObjectId town = GameManager::instance ? GameManager::instance->object().id() : ObjectId{};
    const std::uint64_t now = world().time().frame_count;
    if (town != town_seen_) town_seen_ = town, town_seen_at_ = now;
    return now > town_seen_at_;
  }

  // Runs one line, then checks the invariants; false once the monkey stops.
  bool line(const std::string& text, std::string* printed = nullptr) {
    if (stop_) return false;
    // Recorded before it runs, so the line that breaks the game is the last one in the replay.
    write(text + "\n");
    const std::string out = game_->run(text);
    if (printed) *printed = out;
    std::vector<std::string> broken;
    if (town_has_run()) broken = broken_invariants(world());
    // A failure that the game reports in its output counts as broken too, in the town or outside
    // it.
    if (out.find("internal error") != std::string::npos) broken.push_back("the game failed: " + out);
    if (!broken.empty()) {
      stop_ = true;
      report_.broken = true;
      for (const std::string& b : broken) report_.what += b + "\n";
      report_.what += "after line " + std::to_string(game_->lines().size()) + " of part " +
                      std::to_string(report_.games) + ": " + text + "\n";
      // The findings go into the replay as comment lines, so the script can still be run as it is.
      write("# broken here:\n");
      for (const std::string& b : broken) write("#   " + b + "\n");
      return false;
    }
    // Checked before the restart below, so a game that ends just as the budget runs out is not
    // followed by an empty one.
    if (frames() >= options_.frames) stop_ = true;
    if (game_->ended() && !stop_) {
      // Must be added before start_game drops the world that holds this count.
      frames_before_ += world().time().frame_count;
      // Half of the new games open in the town; the others begin at the game's own first scene.
      start_game(chance(50) ? std::optional<std::string>("Town") : std::nullopt);
    }
    return !stop_;
  }
  bool frames_line(int n) { return line("frames " + std::to_string(n)); }

  // Takes up to eight draws to find an action that can be done now. If none can, it waits, so
  // frames still pass and play() comes to an end.
  void act() {
    static constexpr Action kActions[] = {
        {30, &Monkey::press_button}, {3, &Monkey::hold_button}, {18, &Monkey::walk_to_something},
        {20, &Monkey::drive_somewhere}, {8, &Monkey::hold_input}, {4, &Monkey::move_axis},
        {8, &Monkey::move_slider},   {2, &Monkey::flip_toggle}, {2, &Monkey::type_text},
        {6, &Monkey::wait},          {2, &Monkey::send_notice}, {1, &Monkey::reload_scene},
        {1, &Monkey::restart},       {2, &Monkey::come_on_auction_day},
    };
    int total = 0;
    for (const Action& a : kActions) total += a.weight;
    for (int tries = 0; tries < 8 && !stop_; ++tries) {
      int roll = between(0, total - 1);
      for (const Action& a : kActions) {
        // Each weight is taken off the roll until it drops below zero. The weights add up to 107;
        // a roll of 40 becomes 10, then 7, then -11, which picks walk_to_something.
        if ((roll -= a.weight) >= 0) continue;
        ++report_.steps;
        if ((this->*a.act)()) return;
        // Only completed actions count as steps, so one that was refused or cut short by the stop
        // is taken back.
        --report_.steps;
        break;
      }
    }
    if (!stop_) wait();
  }

  // --- what a player does -------------------------------------------------------------
  std::vector<std::string> listed_buttons() {
    std::string printed;
    if (!line("buttons", &printed)) return {};
    std::istringstream out(printed);
    std::vector<std::string> paths;
    for (std::string entry; std::getline(out, entry);) {
      if (entry.rfind("  ", 0) == 0) paths.push_back(automation::unescape_value(entry.substr(2)));
    }
    return paths;
  }

  // The list must not be empty. With weights 12, 3 and 1 the roll is 0 to 15; a 13 leaves 1 after
  // the first and -2 after the second, so the second is picked.
  std::string one_by_taste(const std::vector<std::string>& paths) {
    int total = 0;
    for (const std::string& p : paths) total += taste(p);
    int roll = between(0, total - 1);
    for (const std::string& p : paths) {
      if ((roll -= taste(p)) < 0) return p;
    }
    return paths.back();
  }

  bool press_button() {
    const std::vector<std::string> paths = listed_buttons();
    if (paths.empty()) return false;
    const std::string path = one_by_taste(paths);
    // Even the only button on screen is pressed now and then if it leaves the game.
    if (taste(path) < kPlainTaste && !chance(30)) return false;
    return line("press " + word_argument(path)) && frames_line(between(1, 30));
  }

  // The release cannot be skipped in a game that plays on, because line() is false only once the
  // monkey has stopped. The path is kept as text, since the button may be gone by then.
  bool hold_button() {
    const std::vector<std::string> paths = listed_buttons();
    if (paths.empty()) return false;
    const std::string path = word_argument(paths[pick(paths.size())]);
    return line("hold " + path + " down") && frames_line(between(1, 90)) && line("hold " + path + " up");
  }

  bool hold_input() {
    const std::string name(kHeldInputs[pick(std::size(kHeldInputs))]);
    return line("input " + name + " down") && frames_line(between(1, 120)) && line("input " + name + " up");
  }

  // The axis is set back to 0 at the end, or the deflection would last into the actions that
  // follow.
  bool move_axis() {
    const std::string name(kAxes[pick(std::size(kAxes))]);
    return line("axis " + name + " " + number(uniform(-1.0f, 1.0f))) && frames_line(between(1, 90)) &&
           line("axis " + name + " 0");
  }

  // Only widgets a player could reach: switched on for use and visible through all their parents.
  // The pointers hold until the next line runs.
  template <class Widget>
  std::vector<GameObject*> usable() {
    std::vector<GameObject*> found;
    for (Widget* w : world().find_components<Widget>()) {
      if (w->interactable && w->object().active_in_hierarchy()) found.push_back(&w->object());
    }
    return found;
  }
  std::string path_to(const GameObject& o) { return word_argument(automation::path_of(world(), o)); }

  bool move_slider() {
    const std::vector<GameObject*> sliders = usable<Slider>();
    if (sliders.empty()) return false;
    GameObject& o = *sliders[pick(sliders.size())];
    const Slider& s = *o.get_component<Slider>();
    // For a slider from 0 to 1 the values drawn run from -0.1 to 1.1, so the clamping at both ends
    // is tried as well.
    const float margin = 0.1f * (s.max_value - s.min_value);   // a drag past either end
    return line("slide " + path_to(o) + " " + number(uniform(s.min_value - margin, s.max_value + margin))) &&
           frames_line(between(1, 20));
  }

  bool flip_toggle() {
    const std::vector<GameObject*> toggles = usable<Toggle>();
    if (toggles.empty()) return false;
    return line("toggle " + path_to(*toggles[pick(toggles.size())]) + (chance(50) ? " on" : " off")) &&
           frames_line(between(1, 20));
  }

  bool type_text() {
    const std::vector<GameObject*> fields = usable<InputField>();
    if (fields.empty()) return false;
    return line("type " + path_to(*fields[pick(fields.size())]) + " " + std::string(kTyped[pick(std::size(kTyped))])) &&
           frames_line(between(1, 20));
  }

  bool wait() { return frames_line(between(1, 240)); }

  // The notices that put the game on hold are paired with their opposite, so later actions do not
  // run in a paused or unfocused game. The pause input is a tap and may leave the pause panel
  // open.
  bool send_notice() {
    switch (pick(4)) {
      case 0: return line("pause") && frames_line(between(1, 60)) && line("resume");
      case 1: return line("focus off") && frames_line(between(1, 60)) && line("focus on");
      case 2: return line("lowmemory");
      default: return line("input pause down") && line("input pause up") && frames_line(between(1, 60));
    }
  }

  bool reload_scene() { return line("load " + word_argument(world().active_scene())) && frames_line(between(1, 30)); }

  // Only ends the game; line() notices that and starts the next part on the same save folder.
  bool restart() { return line("quit"); }

  // The auction is a week of play away: now and then the monkey comes back to a named
  // office on an auction morning, as a player who slept through the week, takes the
  // bus to the stop by the hall and walks to the seats.
  bool come_on_auction_day() {
    if (!in_town() || hall_hours::hall_open(*GameManager::instance)) return false;
    // Day 0, 7 or 14, the first days of the weeks.
    const int day = 7 * between(0, 2);
    // The values must be in the store before the town is loaded again, and the frames after the
    // load let the new town start before the teleport is called in it.
    if (!(line("store-set FirsttimeDoorOpen int 1") && line("store-set DayCount int " + std::to_string(day)) &&
          line("store-set TimeSave float " + number(uniform(9.9f, 14.5f))) && line("load Town") &&
          frames_line(between(2, 10)) && line("call GameManager.TelePortCharacter " + std::to_string(kHallBusStop)) &&
          frames_line(between(1, 10)))) {
      return false;
    }
    const auto seats = world().find_components<AuctionSeatPrompt>();
    // playing() comes first because character() uses GameManager::instance unchecked.
    GameObject* walker = playing() ? character() : nullptr;
    // With nobody on foot or no seats the action still counts as done, since the town has already
    // been changed and reloaded.
    return !walker || seats.empty() || walk_to(*walker, seats.front()->object());
  }

  // --- walking and driving towards what a player would go to ----------------------------
  GameObject* character() {
    const DrivingFlow* driving = GameManager::instance->flow<DrivingFlow>();
    GameObject* c = driving ? world().find(driving->carEnterExit) : nullptr;
    return c && c->active_in_hierarchy() ? c : nullptr;
  }

  // Somewhere a player would go: mostly to a car of their own, a customer or the lot,
  // now and then to a seller, a buy point or, driving, the workshop or a road waypoint.
  GameObject* somewhere_to_go(bool driving) {
    const GameManager& gm = *GameManager::instance;
    std::vector<std::pair<GameObject*, int>> places;   // with how keen on it
    auto add = [&](ObjectId id, int weight) {
      // Ids that no longer lead to an object and objects that are hidden are left out, so the draw
      // is only among places that can be seen now.
      if (GameObject* o = world().find(id); o && o->active_in_hierarchy()) places.emplace_back(o, weight);
    };
    for (std::size_t i = 0; i < gm.cars.size(); ++i) {
      const int car = static_cast<int>(i);
      const bool mine = car_records::owned(gm, car);
      // An own car without a slot weighs 12, an own car in a slot 6, and a car that is not owned
      // 1.
      add(gm.cars[i], mine && car_records::slot(gm, car) < 0 ? 12 : mine ? 6 : 1);
    }
    for (const auto* list : {&gm.buyer, &gm.carBuyPoints}) {
      for (ObjectId id : *list) add(id, 1);
    }
    for (ObjectId id : gm.towPoints) add(id, driving ? 6 : 3);
    // Driving, the workshop: its repair bay (shown while it is free) and its bays.
    if (driving) {
      add(gm.repairCollider, 3);
      for (ObjectId id : gm.garageAreaPoint) add(id, 1);
    }
    if (!driving) {
      for (const PurchaserAI* customer : world().find_components<PurchaserAI>()) add(customer->object().id(), 10);
      // The seats, keenly while the hall is open.
      const bool hall_open = hall_hours::hall_open(gm);
      for (const AuctionSeatPrompt* seats : world().find_components<AuctionSeatPrompt>()) {
        add(seats->object().id(), hall_open ? 20 : 1);
      }
    }
    if (const DrivingFlow* flow = driving ? gm.flow<DrivingFlow>() : nullptr) {
      for (ObjectId id : flow->waypoints) add(id, 1);
    }
    int total = 0;
    for (const auto& p : places) total += p.second;
    // Without a place to go, the roll below would have an empty range.
    if (total == 0) return nullptr;
    int roll = between(0, total - 1);
    for (const auto& [place, weight] : places) {
      if ((roll -= weight) < 0) return place;
    }
    return places.back().first;
  }

  bool walk_to_something() {
    if (!playing() || GameManager::instance->isDriving) return false;
    GameObject* walker = character();
    GameObject* target = walker ? somewhere_to_go(false) : nullptr;
    return target && walk_to(*walker, *target);
  }

  bool walk_to(const GameObject& walker, const GameObject& target) {
    // Keeps ids instead of the references, because a line may load another scene and destroy both
    // objects; each leg looks them up again and gives up when one is gone.
    const ObjectId walker_id = walker.id(), target_id = target.id();
    const bool run = chance(60);
    if (!line("input walk-forward down") || (run && !line("input run down"))) return false;
    // At 15 frames a leg this is at most 3000 frames, which bounds a walk that is blocked by a
    // wall.
    for (int leg = between(20, 200); leg > 0; --leg) {
      const GameObject* w = playing() ? world().find(walker_id) : nullptr;
      const GameObject* t = w ? world().find(target_id) : nullptr;
      if (!t || flat_distance(w->position(), t->position()) < kWalkArrival) break;
      // The heading is set anew on each leg, so a moving customer is followed.
      if (!line("heading " + number(heading_to(w->position(), t->position()))) || !frames_line(15)) return false;
    }
    // Reached on arrival, after the last leg and when the target is lost alike, so the walking
    // inputs are always let go before another action.
    return line("input walk-forward up") && (!run || line("input run up")) && frames_line(between(1, 10));
  }

  bool drive_somewhere() {
    if (!playing() || !GameManager::instance->isDriving) return false;
    const DrivingFlow* flow = GameManager::instance->flow<DrivingFlow>();
    // A negative drivenCarId is read as car 0; one past the end of the list would make at() throw.
    const GameObject* car = flow ? world().find(GameManager::instance->cars.at(static_cast<std::size_t>(
                                       std::max(0, flow->drivenCarId)))) : nullptr;
    GameObject* target = car ? somewhere_to_go(true) : nullptr;
    if (!target) return false;
    const ObjectId car_id = car->id(), target_id = target->id();
    if (!line("input throttle down")) return false;
    for (int leg = between(10, 200); leg > 0; --leg) {
      const GameObject* c = playing() && GameManager::instance->isDriving ? world().find(car_id) : nullptr;
      const GameObject* t = c ? world().find(target_id) : nullptr;
      if (!t || flat_distance(c->position(), t->position()) < kDriveArrival) break;
      // The difference is wrapped so that the car turns the short way: a target at 170 with the
      // car at -170 gives 340, which becomes -20.
      const float off = wrap_angle(heading_to(c->position(), t->position()) - c->euler_angles().y);
      // Steering grows with the angle up to 35 degrees: 7 degrees off steers 0.2, and 90 degrees
      // off is clamped to 1.
      if (!line("axis steer " + number(std::clamp(off / kFullSteerAngle, -1.0f, 1.0f))) || !frames_line(10)) return false;
      if (chance(3) && !(line("input handbrake down") && frames_line(between(5, 30)) && line("input handbrake up"))) {
        return false;
      }
    }
    // Lets go of the throttle and straightens the wheels before braking, so the car does not roll
    // on into the next action under power.
    return line("input throttle up") && line("axis steer 0") && line("input brake down") &&
           frames_line(between(10, 60)) && line("input brake up");
  }

  // Degrees in (-180, 180].
  static float wrap_angle(float degrees) {
    degrees = std::fmod(degrees, 360.0f);
    if (degrees > 180.0f) degrees -= 360.0f;
    if (degrees <= -180.0f) degrees += 360.0f;
    return degrees;
  }

  MonkeyOptions options_;
  std::mt19937_64 rng_;
  // Null only while one game is being replaced by the next or after play() has dropped it, which
  // frames() allows for.
  std::unique_ptr<InProcessGame> game_;
  std::uint64_t frames_before_ = 0;   // frames of the games before this one
  ObjectId town_seen_;                // the town last checked, and the frame it was first seen at
  std::uint64_t town_seen_at_ = 0;
  // The whole replay is also held here for the report, whether or not a file was asked for.
  std::string replay_;
  std::ofstream replay_file_;
  MonkeyReport report_;
  // Set by a broken invariant or a used-up budget and never cleared; line() then refuses to run
  // anything more.
  bool stop_ = false;
};

}  // namespace

std::string MonkeyReport::summary() const {
  std::string s = "monkey: " + std::to_string(steps) + " steps, " + std::to_string(frames) + " frames, " +
                  std::to_string(games) + " games";
  // what already ends with a line break, so nothing is added after it.
  return broken ? s + ": broken\n" + what : s + ": every invariant held";
}

MonkeyReport run_monkey(const MonkeyOptions& options) { return Monkey(options).play(); }

}  // namespace dealership::monkey
