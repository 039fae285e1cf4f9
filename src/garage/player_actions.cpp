#include "garage/player_actions.h"

#include <array>
#include <cstdint>
#include <string>

#include "core/game_manager.h"
#include "garage/driving_flow.h"
#include "garage/tow_flow.h"
#include "garage/two_car.h"
#include "garage/v_car_enter_exit.h"
#include "platform/scene/world.h"
#include "platform/services/log.h"

namespace dealership::player_actions {
namespace {

// What may be running when an action is asked for, as flags.
enum Running : unsigned { tow = 1u, in_car = 2u, workshop_move = 4u };
constexpr std::array<Running, 3> kRunning{tow, in_car, workshop_move};

struct Rule {
  Action action;
  const char* name;
  unsigned refused_while;   // Running flags
};

constexpr std::array<Rule, 5> kRules{{
    {Action::drive, "drive", tow | workshop_move},
    {Action::tow, "tow", tow | in_car | workshop_move},
    {Action::buy, "buy", 0u},
    {Action::sell, "sell", tow | in_car},
    {Action::workshop, "workshop move", tow},
}};

constexpr bool rules_in_action_order() {
  for (std::size_t i = 0; i < kRules.size(); ++i) {
    if (static_cast<std::size_t>(kRules[i].action) != i) return false;
  }
  return true;
}
static_assert(rules_in_action_order(), "kRules is indexed by Action");

// What runs, for the log and for the player.
struct Reason {
  const char* log;
  const char* player;
};

Reason why(Running r) {
  switch (r) {
    case tow: return {"a tow runs", "Not now: the tow truck is on its way."};
    case in_car: return {"the player is in a car", "Not now: get out of the car first."};
    case workshop_move:
      return {"a car is being moved into the workshop", "Not now: a car is being moved into the workshop."};
  }
  return {"", ""};
}
constexpr Reason kSameFrame{"another action was taken in this frame", "Not now: one thing at a time."};

bool running(GameManager& gm, Running r) {
  World& w = gm.world();
  switch (r) {
    case tow: {
      const TowFlow* flow = gm.flow<TowFlow>();
      return flow && flow->towBusy;
    }
    case in_car: {
      const DrivingFlow* driving = gm.flow<DrivingFlow>();
      if (!driving) return false;
      const VCarEnterExit* character = w.component<VCarEnterExit>(driving->carEnterExit);
      return driving->drivenCarId >= 0 || (character && !character->idle());
    }
    case workshop_move: return TwoCar::_instance && TwoCar::_instance->workshopCarId >= 0;
  }
  return false;
}

// The frame an action belongs to. The clocks step after the input stage, so a press
// applied there (or a call between two frames) still reads the last frame's number, while
// a key shortcut clicking its button in the updates reads the new one: both are the
// frame about to run or running.
std::int64_t frame_of_action(const World& w) {
  const auto count = static_cast<std::int64_t>(w.time().frame_count);
  const FrameStage stage = w.stage();
  return stage == FrameStage::Idle || stage == FrameStage::Input ? count + 1 : count;
}

}  // namespace

Taken take(GameManager& gm, Action action) {
  const Rule& rule = kRules[static_cast<std::size_t>(action)];
  World& w = gm.world();
  const auto refuse = [&](const Reason& reason) {
    w.log().warning(std::string(rule.name) + " refused: " + reason.log);
    return Taken{reason.player};
  };
  for (Running r : kRunning) {
    if ((rule.refused_while & r) != 0 && running(gm, r)) return refuse(why(r));
  }
  const std::int64_t frame = frame_of_action(w);
  if (gm.actionFrame == frame) return refuse(kSameFrame);
  gm.actionFrame = frame;
  return {};
}

}  // namespace dealership::player_actions
