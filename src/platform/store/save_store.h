// SaveStore: the persistent key-value store that holds all of the game's progress.
//
// Sections: types · opening (file or memory) · reads · writes · committing.
//
// Offers: int, float and string values by key, backed by one SQLite file
// (<dir>/save.db, WAL mode, synchronous=NORMAL). Reads and writes touch an
// in-memory map only; commit() writes every pending change in one transaction.
// The engine calls commit() once at the end of every frame, so a crash loses at
// most the last frame's writes. flush() only asks for that frame-end commit, so
// the game may call it after every write at no extra cost.
// A damaged save file, or one laid out otherwise, is moved aside as
// save.db.corrupt-<timestamp> (never overwritten) and a fresh store is used; a save
// with values that cannot be read is copied aside under such a name before anything
// is written. A read-only save is loaded and played without saving; a save another
// game holds, or a file that cannot be opened at all, leaves the store working in
// memory. Each is reported through the error sink, and status() keeps what happened
// for the player's notice.
//
// Does not offer: concurrent writers, change notifications, integer types other
// than 32-bit int, or durability against power loss past the last checkpoint.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/store_status.h"
#include "platform/store/store_value.h"

namespace dealership {

class SaveDatabase;

class SaveStore {
 public:
  // Opens <dir>/save.db, creating dir and file; a damaged file is moved aside and
  // a fresh store is used. An empty sink writes errors to stderr.
  explicit SaveStore(const std::filesystem::path& dir, StoreErrorSink on_error = {});
  // A store without a file, for tests and tools: commit() only clears the pending set.
  static std::unique_ptr<SaveStore> in_memory(StoreErrorSink on_error = {});
  ~SaveStore();  // commits what is pending

  SaveStore(const SaveStore&) = delete;
  SaveStore& operator=(const SaveStore&) = delete;

  // Reads: a missing key, or one written with another type, gives the fallback.
  int get_int(std::string_view key, int fallback = 0) const;
  float get_float(std::string_view key, float fallback = 0.0f) const;
  std::string get_string(std::string_view key, std::string_view fallback = "") const;

  // Writes take effect in memory at once; writing the value (and type) a key
  // already holds is not a change. Another type under a key replaces it.
  void set_int(std::string_view key, int value);
  void set_float(std::string_view key, float value);
  void set_string(std::string_view key, std::string_view value);

  bool has_key(std::string_view key) const;
  StoreType type_of(std::string_view key) const;  // None when missing
  void delete_key(std::string_view key);          // deleting a missing key is not a change
  void delete_all();
  std::vector<std::string> keys() const;          // sorted, for tools and tests

  // Asks for the frame-end commit; does nothing when nothing is pending.
  void flush();
  bool flush_requested() const;
  // Writes every pending change in one transaction now; nothing pending, no I/O.
  // On failure the changes stay pending (retried next commit) and an error is reported.
  void commit();
  std::size_t pending_changes() const;  // changed or deleted keys, +1 for a pending delete_all

  // Moves everything committed into the save file itself (the clean quit), so a copy
  // of that one file is the whole save. Does nothing in memory.
  void checkpoint();

  // <dir>/save.db as asked for (empty for in_memory()); persistent() says if it is in use.
  const std::filesystem::path& file() const;
  bool persistent() const;  // false when in memory, read-only, locked or unusable
  // What became of the save at opening (read-only, locked, moved or copied aside).
  const StoreStatus& status() const { return status_; }

 private:
  SaveStore(std::nullptr_t, StoreErrorSink on_error);
  void report(const std::string& message) const;
  void put(std::string_view key, StoreValue value);
  const StoreValue* find(std::string_view key) const;

  StoreErrorSink on_error_;
  std::filesystem::path file_;
  std::unique_ptr<SaveDatabase> db_;  // null when in memory
  StoreValues values_;
  StoreStatus status_;
  std::set<std::string, std::less<>> dirty_;  // keys to write or delete at commit
  bool clear_pending_ = false;                // delete_all since the last commit
  bool flush_requested_ = false;
  bool commit_failing_ = false;  // reports a failing commit once, not every frame
};

}  // namespace dealership
