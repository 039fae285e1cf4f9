// SaveDatabase: the SQLite file behind a SaveStore (internal to the store).
//
// Offers opening with damage detection (a damaged file is moved aside and a
// fresh one created), read-only and locked saves, loading every row, writing a
// batch of changes in one transaction, and the checkpoint of a clean quit. Every
// statement is prepared once with bound parameters; changed rows are written many
// to a statement, each found by its row number.
// A save of the earlier layout (rows keyed by their text) is moved to the row layout
// once, in one transaction, when it is opened for writing.
// The write-ahead log is moved into the main file by a checkpoint on a worker thread
// once a commit leaves it about 4 MiB long (SQLite's automatic one would sync the disk
// twice inside that commit, a frame's hitch); the connection serves one thread at a
// time, so whatever the database does next waits for a running checkpoint first. The
// worker hands the log to the disk in eighths as it fills, without the connection, so
// the checkpoint itself has little of it left to sync.
// Does not offer reads of single keys: the store keeps all values in memory.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/store/store_status.h"
#include "platform/store/store_value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace dealership {

class SaveDatabase {
 public:
  static constexpr std::size_t kUpsertSizes = 3;  // multi-row upsert statements of each type
  // How long a commit may leave the log before it is moved into the file, in pages of
  // SQLite's usual 4 KiB (its own default): the log stays below this plus one commit,
  // whatever the save's page size.
  static constexpr int kCheckpointPages = 1000;
  // A fresh save's page size. A commit logs every page it changes whole, checksummed:
  // half of SQLite's usual 4 KiB halves what a commit of a few keys writes (most commits:
  // a clock, a counter, a trade), while 200 keys cost the same. Saves made before keep
  // theirs.
  static constexpr int kFreshPageBytes = 2048;

  // Opens (creating) `file` and loads its rows into `values`; `status` says what came
  // of it. Should a hand-edited file hold a key twice, its last row wins and the others
  // are dropped. A damaged file or one laid out otherwise is moved aside and a fresh one
  // opened; values that cannot be read are named, the file is copied aside and they are
  // dropped from it before anything else is written. Null (the store stays in memory)
  // when the file may not be written: read-only (its rows are still loaded), held by
  // another game, or unusable. Every problem is reported through `report`.
  static std::unique_ptr<SaveDatabase> open(const std::filesystem::path& file,
                                            const StoreErrorSink& report,
                                            StoredValues& values, StoreStatus& status);
  ~SaveDatabase();
  SaveDatabase(const SaveDatabase&) = delete;
  SaveDatabase& operator=(const SaveDatabase&) = delete;

  // Writes all changes (after deleting every row when `clear_all`) in one
  // transaction: a change with a value replaces (or adds) its row, one without deletes
  // it. Changes of one type next to each other share statements. Empty on success, else
  // the error; a failed batch is rolled back. A commit that leaves the log as long as
  // kCheckpointPages of 4 KiB starts the worker's checkpoint.
  std::string write(bool clear_all, const std::vector<StoreChange>& changes);
  // Moves the write-ahead log into the main file and empties it, so the file alone is
  // the whole save. Empty on success, else the error.
  std::string checkpoint();
  // Whether the worker's checkpoint is still running (the next write would wait for it).
  bool checkpointing() const { return checkpointing_.load(std::memory_order_acquire); }
  // The error of a finished worker checkpoint that failed, once, else empty (its log
  // waits for the next one). Does not wait for a running one.
  std::string checkpoint_error();

 private:
  enum class Outcome { Ok, Damaged, ReadOnly, Locked, Unavailable };
  enum class Access { ReadWrite, ReadOnly, Immutable };
  // How the file lays out its rows: none yet, one row per key numbered by its rowid, or
  // the earlier table keyed by the key's text.
  enum class Layout { Fresh, Rows, Keyed };
  struct Attempt {
    Outcome outcome = Outcome::Ok;
    std::string detail;  // what failed, for the error report
  };

  SaveDatabase() = default;
  Attempt try_open(const std::filesystem::path& file, Access access, StoredValues& values);
  Attempt open_read_only(const std::filesystem::path& file, StoredValues& values);
  Attempt check_integrity();
  Attempt check_schema();
  Attempt configure();
  Attempt move_to_rows();
  Attempt prepare_statements();
  // The upsert of `type` (not None) with kUpsertRows[size] rows, prepared on first use.
  int upsert(StoreType type, std::size_t size, sqlite3_stmt*& statement);
  Attempt load(StoredValues& values);
  std::string drop_stale_rows();
  std::optional<std::filesystem::path> copy_aside(const std::filesystem::path& file, std::string& error);
  Attempt failure(int code, std::string_view step) const;
  void start_checkpoint();
  void start_log_sync();
  bool start_worker();  // false when no thread can be had
  void sync_log() const;
  void await_checkpoint();
  void run_worker();
  void stop_worker();
  void close();


  Layout layout_ = Layout::Fresh;
  std::vector<std::string> unreadable_;  // keys of the rows load() could not read, sorted
  std::vector<StoreRow> stale_rows_;     // rows to drop: unreadable, or a key's earlier row
  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* upserts_[3][kUpsertSizes] = {};  // int, float, string; 64, 8 and 1 rows
  sqlite3_stmt* erase_ = nullptr;
  sqlite3_stmt* erase_all_ = nullptr;
  int log_pages_ = 0;            // in the log after the last commit, from SQLite's log hook
  int checkpoint_pages_ = kCheckpointPages;  // kCheckpointPages in the save's own pages
  int log_syncs_asked_ = 0;                  // of the worker this round, by the commits
  std::filesystem::path log_file_;           // the write-ahead log beside the save
  // The worker: started at the first log sync or checkpoint and woken for each one after,
  // so later ones cost the frame that asks for them no thread start (nor its allocations).
  std::thread worker_;
  std::mutex worker_mutex_;
  std::condition_variable worker_wake_;  // a log sync or checkpoint asked for, or a stop
  std::condition_variable worker_done_;  // the asked-for checkpoint finished
  bool checkpoint_asked_ = false;        // guarded by worker_mutex_
  bool log_sync_asked_ = false;          // guarded by worker_mutex_; waited for by nobody
  bool worker_stop_ = false;             // guarded by worker_mutex_
  std::atomic<bool> checkpointing_{false};
  std::string worker_error_;      // the worker's alone while a checkpoint is asked for
  std::string checkpoint_error_;  // of a finished checkpoint, not yet reported
};

}  // namespace dealership
