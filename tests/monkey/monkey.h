// The monkey: a seeded random player that plays the whole game through the protocol,
// as a player would. It presses what `buttons` lists, holds inputs and on-screen
// buttons, moves sliders, types, toggles, walks and drives towards the town's sellers,
// cars and slots, pauses, reloads the scene and quits and restarts on the same save.
// After every line it checks the town's invariants (town_invariants.h).
//
// The same seed plays the same game. When an invariant breaks (or a command hits an
// internal error) the report names the seed, the step and the line, and holds the
// lines so far as a replay: one part per game started, each run by the real program on
// one fresh save folder (the replay's header says how).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace dealership::monkey {

struct MonkeyOptions {
  std::uint64_t seed = 1;
  std::uint64_t frames = 3000;            // game frames to play, over every restart
  std::filesystem::path assets_dir;
  std::filesystem::path save_dir;         // a fresh folder
  std::filesystem::path replay_file;      // kept up to date while it plays; empty: none
  std::string clock = "2026-01-01T09:00:00";
};

struct MonkeyReport {
  bool broken = false;
  std::string what;          // the broken invariants, one a line
  std::uint64_t steps = 0;   // steps taken (the failing one, when broken)
  std::uint64_t frames = 0;  // frames played
  int games = 0;             // games started (1 + restarts)
  std::string replay;        // the lines so far, as the replay's parts
  std::string summary() const;
};

MonkeyReport run_monkey(const MonkeyOptions& options);

}  // namespace dealership::monkey
