// SaveStore: the persistent key-value store that holds all of the game's progress.
//
// Sections: types · opening (file or memory) · reads · writes · committing.
//
// Offers: int, float and string values by key, backed by one SQLite file
// (<dir>/save.db, WAL mode, synchronous=NORMAL). Reads and writes touch an
// in-memory map only; commit() writes every pending change in one transaction.
//
// When changes reach the file: the engine calls end_frame() at the end of every frame.
// A frame that flushed (a purchase, a sale, a slot released: the game calls flush()
// after the writes it must not lose) commits everything pending at its end, so a crash
// never loses a trade. Other changes (values rewritten as play goes on, such as a clock
// or a counter) stay in memory and are committed with the next flushed frame, or at the
// first frame end when kCommitInterval of real (steady) time has passed since the last
// commit: a crash loses at most that much play (more only while the disk is still moving
// the write-ahead log into the file: see below). A commit always writes everything
// pending, so the file only ever holds the state of some frame end. Quitting, pausing,
// loading a scene, checkpoint() and the store's destruction commit everything pending.
// flush() only asks for the frame-end commit, so the game may call it after every
// write at no extra cost.
// Every ~1,000 pages of write-ahead log a worker thread moves the log into the file (two
// disk syncs), so no frame waits on them; only a commit due while it still runs waits for
// it, and a due unflushed one waits for a later frame end instead.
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

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/store/store_status.h"
#include "platform/store/store_value.h"

namespace dealership {

class SaveDatabase;

class SaveStore {
 public:
  // The source of real time for the commit interval (steady, never game time).
  using RealClock = std::function<std::chrono::steady_clock::time_point()>;
  // Longest real time an unflushed change waits in memory before a frame end commits it.
  static constexpr std::chrono::milliseconds kCommitInterval{50};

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
  // How many deletions (delete_key of a held key, delete_all) the store has seen: code
  // that mirrors a value into a key and skips unchanged writes rewrites it after one.
  std::uint64_t deletions() const { return deletions_; }

  // Asks for the frame-end commit; does nothing when nothing is pending.
  void flush();
  bool flush_requested() const;
  // The frame-end commit: commit() when a flush was asked for, or when changes are
  // pending and kCommitInterval has passed since the last commit (and the log is not
  // being moved into the file); else nothing (and with nothing pending, not even a look
  // at the clock).
  void end_frame();
  // Writes every pending change in one transaction now; nothing pending, no I/O.
  // On failure the changes stay pending (retried next commit) and an error is reported.
  void commit();
  // Changed keys and deleted rows (a key deleted and written again counts both), +1 for a
  // pending delete_all.
  std::size_t pending_changes() const;

  // Commits what is pending, then moves everything committed into the save file itself
  // (the clean quit), so a copy of that one file is the whole save. In memory it only
  // commits.
  void checkpoint();

  // Replaces the real-time source of the commit interval (tests step it by hand); the
  // interval runs from now on the new clock.
  void set_real_clock(RealClock clock);

  // <dir>/save.db as asked for (empty for in_memory()); persistent() says if it is in use.
  const std::filesystem::path& file() const;
  bool persistent() const;  // false when in memory, read-only, locked or unusable
  // What became of the save at opening (read-only, locked, moved or copied aside).
  const StoreStatus& status() const { return status_; }

 private:
  SaveStore(std::nullptr_t, StoreErrorSink on_error);
  void report(const std::string& message) const;
  // A value, the row of the file it goes to, and whether the next commit writes it.
  struct Held {
    StoreValue value;
    StoreRow row = 0;
    bool dirty = false;
  };
  // Hashed: a frame's writes each cost one hash and one comparison, not a tree walk.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  using HeldValues = std::unordered_map<std::string, Held, KeyHash, std::equal_to<>>;

  void put(std::string_view key, StoreValue value);
  void mark_dirty(HeldValues::value_type& entry);
  const StoreValue* find(std::string_view key) const;

  StoreErrorSink on_error_;
  std::filesystem::path file_;
  std::unique_ptr<SaveDatabase> db_;  // null when in memory
  HeldValues values_;
  StoreStatus status_;
  // Entries to write at commit (the map's nodes stay put until erased; delete_key drops
  // its own), and rows to delete: a frame's writes neither allocate nor search twice.
  std::vector<HeldValues::value_type*> dirty_;
  std::vector<StoreRow> erased_;
  StoreRow next_row_ = 1;                     // for the next new key; above every row held
  std::vector<StoreChange> changes_;          // commit()'s batch, kept for its capacity
  bool clear_pending_ = false;                // delete_all since the last commit
  std::uint64_t deletions_ = 0;
  RealClock real_clock_;
  std::chrono::steady_clock::time_point last_commit_;  // or the store's opening
  bool flush_requested_ = false;
  bool commit_failing_ = false;  // reports a failing commit once, not every frame
};

}  // namespace dealership
