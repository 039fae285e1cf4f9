// Recording what the player did as a protocol script that plays back to the same state.
//
// Offers: Recording, which writes the start state (how it was made as comments, then
// store-clear, seed, clock, every store key as store-set, load SCENE) and then every
// input the World applies (World::set_input_observer), each frame's inputs preceded by
// `frames K` to reach their frame, and a last `frames K` to the frame the session ended
// at. `dealership --headless --script FILE --save-dir NEW_FOLDER` plays it back: with
// the same frames, inputs and start, the game ends in the same state. protocol_line()
// prints one input as the command that queues it again; paths name exactly one object
// and floats print in shortest round-trip form.
// Does not offer: set-up commands of a recorded script (call, set, place, load,
// store-set, clock, frametime) — only what the player did is recorded.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/input_queue.h"

namespace dealership {

class World;

struct RecordingStart {
  std::string scene;                 // the scene the session opens on
  std::uint64_t seed = 0;
  std::string clock;                 // local YYYY-MM-DDTHH:MM:SS the manual clock starts at
  std::vector<std::string> notes;    // comment lines: how the recording was made
};

// The protocol line that queues `event` again; empty for an event with no line.
std::string protocol_line(const InputEvent& event);

class Recording {
 public:
  // Writes the start now (call it before the first scene loads) and watches the
  // world's inputs from then on.
  Recording(World& world, std::ostream& out, const RecordingStart& start);
  ~Recording();
  Recording(const Recording&) = delete;
  Recording& operator=(const Recording&) = delete;
  // Writes the frames up to the one the world has reached and stops watching.
  void finish();

 private:
  void note(const InputEvent& event);
  void reach(std::uint64_t frame);

  World& world_;
  std::ostream& out_;
  std::uint64_t reached_ = 0;   // frames the replay has run after the lines so far
  bool finished_ = false;
};

}  // namespace dealership
