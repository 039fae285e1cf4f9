// Named game inputs: what the keyboard, the gamepad, on-screen buttons and the
// automation protocol's `input NAME down|up` all feed.
//
// Names are free-form ("throttle", "brake", "steer-left", "steer-right", "handbrake",
// "interact", "walk-forward", ...); a name never set reads as up / 0. The World sets
// them at its input stage from the input queue (input_queue.h); game code reads them.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace dealership {

class Input {
 public:
  void set_down(std::string_view name, bool down, std::uint64_t frame);
  void set_axis(std::string_view name, float value);

  bool is_down(std::string_view name) const;
  // Went down / up during the given frame (the frame the change was fed in).
  bool went_down(std::string_view name, std::uint64_t frame) const;
  bool went_up(std::string_view name, std::uint64_t frame) const;
  float axis(std::string_view name) const;
  // The heading (degrees about the vertical) the player's view looks along, once a front
  // end with its own camera has set one; walking then follows it.
  void set_view_heading(float degrees) { view_heading_ = degrees; }
  std::optional<float> view_heading() const { return view_heading_; }
  // A press that went down in `frame`, claimed once: the first caller gets true, later
  // callers in the same frame false (one key press triggers one on-screen button).
  bool take_press(std::string_view name, std::uint64_t frame);
  void release_all(std::uint64_t frame);

 private:
  struct Button {
    bool down = false;
    std::uint64_t changed_frame = 0;
    bool press_taken = false;
  };
  std::map<std::string, Button, std::less<>> buttons_;
  std::map<std::string, float, std::less<>> axes_;
  std::optional<float> view_heading_;
};

}  // namespace dealership
