// StoreStatus: what became of the save file when the store opened it.
//
// Offers the store's state (saving, read-only, held by another game, unusable, in
// memory by choice), the file moved or copied aside, the keys whose saved values
// could not be read, and the one sentence set the game shows the player about it.
// Does not offer: drawing (the menu shows player_notice() as it is).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace dealership {

enum class StoreMode {
  Saving,     // the file is in use: progress is saved
  ReadOnly,   // the save was read but cannot be written: progress is not saved
  Locked,     // another game holds the save: nothing read, nothing written
  Unsaved,    // no usable file: the store works in memory
  InMemory,   // a store without a file, asked for (tests, tools, no save folder)
};

struct StoreStatus {
  StoreMode mode = StoreMode::InMemory;
  std::filesystem::path file;                          // <dir>/save.db; empty in memory
  std::optional<std::filesystem::path> moved_aside;    // a damaged file, kept here untouched
  std::optional<std::filesystem::path> copied_aside;   // a copy of a save with unreadable values
  std::vector<std::string> unreadable_keys;            // saved values skipped at load, sorted

  // True when progress is not saved although a save folder was asked for.
  bool progress_lost() const { return mode == StoreMode::ReadOnly || mode == StoreMode::Locked || mode == StoreMode::Unsaved; }
};

// What the player is told about the save, in whole sentences; empty when all is well.
std::string player_notice(const StoreStatus& status);

}  // namespace dealership
