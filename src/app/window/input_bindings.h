// Keyboard and gamepad bindings to the game's named inputs.
//
// Offers: the key table (a key may feed several names: W is "throttle" in the car and
// "walk-forward" on foot), the gamepad button table, and InputMapper, the window's input
// adapter: it turns held keys and buttons into named inputs, and the axes and the view
// heading into their events, and queues each (World::queue_input) only when it changes.
// A name stays down while any key or button bound to it is held; a tap that goes down
// and up between two frames still holds it down for one frame.
// The controls list names every bound key and pad control per action (the hints and the
// controls page show it).
// Does not offer: mouse look (follow_camera.h) or interface clicks (ui_panels.h).
#pragma once

#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dealership {

class World;

struct KeyBinding {
  int key = 0;                 // SDL scancode
  std::string_view input;      // game input name
};

struct PadBinding {
  int button = 0;              // SDL game controller button
  std::string_view input;
};

std::span<const KeyBinding> key_bindings();
std::span<const PadBinding> pad_bindings();

// One line of the controls list: what the player does, the keys and the pad controls
// bound to its game input, named from the tables above so the list never goes stale.
struct ControlLine {
  std::string_view action;            // "Drive, walk ahead"
  std::vector<std::string> keys;      // "W", "Up"
  std::vector<std::string> pad;       // "Right trigger", "D-pad up"
};
// The controls list, in the order the player meets them; every bound input is on it.
std::vector<ControlLine> control_lines();
// The window's own keys (full screen, hints, mouse look), listed after the game's.
std::vector<ControlLine> window_control_lines();

// Source ids: keys are their scancode, gamepad buttons and stick directions are offset
// so they never collide with keys.
inline constexpr int kPadButtonBase = 100000;
inline constexpr int kPadStickBase = 200000;

class InputMapper {
 public:
  // A key went down or up. While the interface holds the keyboard, new presses are
  // ignored, but releases always count (so no key stays stuck down).
  void key(int scancode, bool down, bool interface_wants_keyboard);
  void pad_button(int button, bool down);
  // A stick or trigger moved; `value` in -1..1 (triggers 0..1).
  void pad_axis(int axis, float value);
  // Lets go of everything (focus lost).
  void release_all();
  // Queues every name whose state changed since the last call.
  void apply(World& world);
  // Queues the axis's value, or the view heading (degrees), when it changed.
  void axis(World& world, std::string_view name, float value);
  void heading(World& world, float degrees);
  bool is_down(std::string_view input) const;

 private:
  void set_source(int source, bool down);
  std::set<int> held_;                                  // keys and buttons held now
  std::set<int> pressed_since_apply_;                   // went down since the last apply
  std::set<int> released_after_apply_;                  // taps: let go of after the next apply
  std::map<std::string, bool, std::less<>> sent_;       // what the game was last told
  std::map<std::string, float, std::less<>> sent_axes_;
  std::optional<float> sent_heading_;
};

}  // namespace dealership
