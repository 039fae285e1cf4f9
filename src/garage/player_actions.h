// The one rule for the town's actions that take a car in hand: driving it off, towing it,
// buying it, selling it and moving it into the workshop. The player does one at a time.
//
// Offers: take(), which each of those operations asks last, once its own checks passed:
// - within one frame the first action accepted wins and every later one is refused (the
//   frame's input stage applies presses in their order, so "first" is defined; a
//   script's calls between two frames count for the frame that follows);
// - across frames, an action is refused while one it cannot share runs: a tow and the
//   player in a car (getting in, at the wheel, getting out) never overlap, and neither
//   may overlap the move into the workshop, nor a tow another; a car is not sold while a
//   tow runs or from a car.
// A refusal is logged as a warning and changes nothing; it says why in the player's words,
// for the operations that tell the player.
// Does not offer: each operation's own checks (coins, ownership, slots), which come first.
#pragma once

#include <string_view>

namespace dealership {

class GameManager;

namespace player_actions {

enum class Action { drive, tow, buy, sell, workshop };

// The answer of take(): true when the action went ahead, else why not.
struct Taken {
  std::string_view why;   // the refusal in the player's words; empty when taken
  explicit operator bool() const { return why.empty(); }
};

// The action may go ahead now when the answer is true; it then holds the frame.
Taken take(GameManager& gm, Action action);

}  // namespace player_actions
}  // namespace dealership
