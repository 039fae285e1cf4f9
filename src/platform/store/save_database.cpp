#include "platform/store/save_database.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include "platform/store/damaged_file.h"
#include "platform/store/log_write_buffer.h"
#include "platform/store/sqlite_memory.h"

namespace dealership {
namespace {

// SQLite takes its allocator only before it starts, so it is given ours before main.
[[maybe_unused]] const bool kSqliteMemoryInstalled = sqlite_memory_installed();

// One row per key, named by its rowid: a commit replaces a changed row by number (an
// integer lookup and, for a value of the same size, an overwrite in place) where a table
// keyed by the text compared keys twice per row. The store numbers the rows and keeps
// each key to one. `type` is the StoreType number, `value` keeps its own SQLite type (no
// column affinity) so ints, exact floats and text come back unchanged. No NOT NULL: the
// store never writes a null key or type, and the checks would cost every row of a commit.
constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS store (key TEXT, type INTEGER, value)";
constexpr const char* kSelectRows = "SELECT key, type, value, rowid FROM store";
constexpr const char* kSelectKeyed = "SELECT key, type, value, 0 FROM store";  // read-only, unmoved
// The earlier layout, `store (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL,
// value) WITHOUT ROWID`, moved to rows in one transaction: a kill leaves either layout
// whole. The columns keep their types, so every value is copied as it was.
constexpr const char* kMoveToRows =
    "BEGIN;"
    "CREATE TABLE store_rows (key TEXT, type INTEGER, value);"
    "INSERT INTO store_rows (key, type, value) SELECT key, type, value FROM store ORDER BY key;"
    "DROP TABLE store;"
    "ALTER TABLE store_rows RENAME TO store;"
    "COMMIT";
// Rows of the multi-row replaces, largest first: a statement's own cost (start, halt,
// reset) is paid once per batch instead of once per changed key (200 keys: 4 statements).
constexpr std::array<int, SaveDatabase::kUpsertSizes> kUpsertRows = {64, 8, 1};
// rowid, key, value: each statement writes one type, written into it, so a row binds one
// parameter less.
constexpr int kUpsertColumns = 3;

std::string upsert_sql(StoreType type, int rows) {
  const std::string row = "(?, ?, " + std::to_string(static_cast<int>(type)) + ", ?)";
  std::string sql = "INSERT OR REPLACE INTO store (rowid, key, type, value) VALUES ";
  for (int i = 0; i < rows; ++i) sql += (i == 0 ? "" : ", ") + row;
  return sql;
}

// The page size kCheckpointPages counts in.
constexpr int kUsualPageBytes = 4096;
// The worker hands the log to the disk at each eighth of a round while play goes on, so
// the checkpoint, which a flushed commit waits for, syncs at most an eighth of it: a
// round's log took 7 ms to sync, an eighth of it well under one.
constexpr int kLogSyncsPerRound = 8;

constexpr const char* kErase = "DELETE FROM store WHERE rowid = ?1";
constexpr const char* kEraseAll = "DELETE FROM store";

// Waiting this long for a lock held by another process beats failing at once.
constexpr int kBusyTimeoutMs = 2000;

// Runs a statement with no result rows (or ignores them) and resets it. Bindings are
// left as they are: every statement is bound in full before each run.
int run(sqlite3_stmt* statement) {
  int rc;
  do rc = sqlite3_step(statement);
  while (rc == SQLITE_ROW);
  sqlite3_reset(statement);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The values outlive the statement's run, so SQLite need not copy them.
void bind_value(sqlite3_stmt* statement, int index, const StoreValue& value) {
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(statement, index, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    // SQLite turns a NaN REAL into NULL; NULL under a float row reads back as NaN.
    if (std::isnan(*f)) sqlite3_bind_null(statement, index);
    else sqlite3_bind_double(statement, index, static_cast<double>(*f));
  } else {
    const std::string& s = std::get<std::string>(value);
    sqlite3_bind_text(statement, index, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
  }
}

void bind_key(sqlite3_stmt* statement, int index, std::string_view key) {
  sqlite3_bind_text(statement, index, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

// Binds row `row` (from 0) of an upsert: rowid, key, value.
void bind_row(sqlite3_stmt* statement, int row, const StoreChange& change) {
  const int first = kUpsertColumns * row + 1;
  sqlite3_bind_int64(statement, first, change.row);
  bind_key(statement, first + 1, change.key);
  bind_value(statement, first + 2, *change.value);
}

// The type a change writes, None for a deletion.
StoreType change_type(const StoreChange& change) {
  return change.value ? type_of_value(*change.value) : StoreType::None;
}

std::optional<StoreValue> read_value(sqlite3_stmt* row, int type_column, int value_column) {
  const int value_type = sqlite3_column_type(row, value_column);
  switch (static_cast<StoreType>(sqlite3_column_int(row, type_column))) {
    case StoreType::Int: {
      const sqlite3_int64 v = sqlite3_column_int64(row, value_column);
      if (value_type != SQLITE_INTEGER || v < std::numeric_limits<int>::min() ||
          v > std::numeric_limits<int>::max())
        return std::nullopt;
      return StoreValue{static_cast<int>(v)};
    }
    case StoreType::Float:
      if (value_type == SQLITE_NULL) return StoreValue{std::numeric_limits<float>::quiet_NaN()};
      if (value_type != SQLITE_FLOAT && value_type != SQLITE_INTEGER) return std::nullopt;
      // A finite double beyond the float range has no float to read as (infinities do).
      if (const double v = sqlite3_column_double(row, value_column);
          !std::isfinite(v) || std::abs(v) <= std::numeric_limits<float>::max())
        return StoreValue{static_cast<float>(v)};
      return std::nullopt;
    case StoreType::String: {
      if (value_type != SQLITE_TEXT) return std::nullopt;
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, value_column));
      const int bytes = sqlite3_column_bytes(row, value_column);
      return StoreValue{std::string(text ? text : "", static_cast<std::size_t>(bytes))};
    }
    case StoreType::None:
      break;
  }
  return std::nullopt;
}

// Whether this process may write the file and create its -wal beside it.
bool writable(const std::filesystem::path& file) {
  std::error_code ec;
  if (access(file.parent_path().c_str(), W_OK) != 0) return false;
  return !std::filesystem::exists(file, ec) || access(file.c_str(), W_OK) == 0;
}

// An SQLite URI for `file` with `query`; the characters a URI path gives meaning to are
// escaped.
std::string uri(const std::filesystem::path& file, std::string_view query) {
  std::string out = "file:";
  for (const char c : file.string()) {
    if (c == '%' || c == '?' || c == '#') {
      static constexpr char kHex[] = "0123456789ABCDEF";
      out += '%';
      out += kHex[(c >> 4) & 0xf];
      out += kHex[c & 0xf];
    } else {
      out += c;
    }
  }
  out += '?';
  out += query;
  return out;
}

// SQLite's log hook: keeps the log's length for write(). Returning OK and not checkpointing
// here is what keeps the checkpoint out of the commit.
int note_log_pages(void* pages, sqlite3*, const char*, int log_pages) {
  *static_cast<int*>(pages) = log_pages;
  return SQLITE_OK;
}

std::string quoted_keys(const std::vector<std::string>& keys) {
  std::string out;
  for (const std::string& key : keys) out += (out.empty() ? "\"" : ", \"") + key + "\"";
  return out;
}

constexpr const char* kNotSaved = "; progress will not be saved this session";

}  // namespace

std::unique_ptr<SaveDatabase> SaveDatabase::open(const std::filesystem::path& file,
                                                 const StoreErrorSink& report,
                                                 StoredValues& values, StoreStatus& status) {
  status = StoreStatus{StoreMode::Unsaved, file};
  std::unique_ptr<SaveDatabase> db(new SaveDatabase());
  Attempt attempt = writable(file) ? db->try_open(file, Access::ReadWrite, values)
                                   : Attempt{Outcome::ReadOnly, "the folder or file is read-only"};
  if (attempt.outcome == Outcome::Damaged) {
    db->close();
    values.clear();
    std::string move_error;
    const auto moved = move_aside(file, std::time(nullptr), move_error);
    if (!moved) {
      report("save store: " + file.string() + " is damaged (" + attempt.detail + ") and " +
             move_error + kNotSaved);
      return nullptr;
    }
    status.moved_aside = moved;
    report("save store: " + file.string() + " is damaged (" + attempt.detail +
           "); moved it to " + moved->string() + " and started a fresh save");
    attempt = db->try_open(file, Access::ReadWrite, values);
  }
  if (attempt.outcome == Outcome::ReadOnly) {
    const std::string why = attempt.detail;
    db->close();
    values.clear();
    attempt = db->open_read_only(file, values);
    if (attempt.outcome == Outcome::Ok) {
      status.mode = StoreMode::ReadOnly;
      status.unreadable_keys = db->unreadable_;
      std::string message = "save store: " + file.string() + " cannot be written (" + why + "); loaded it read-only" +
                            kNotSaved;
      if (!db->unreadable_.empty()) message += "; could not read the values of " + quoted_keys(db->unreadable_);
      report(message);
      return nullptr;
    }
  }
  if (attempt.outcome == Outcome::Locked) {
    status.mode = StoreMode::Locked;
    report("save store: another game is using " + file.string() + " (" + attempt.detail +
           "); left it untouched" + kNotSaved);
    values.clear();
    return nullptr;
  }
  if (attempt.outcome != Outcome::Ok) {
    report("save store: cannot use " + file.string() + " (" + attempt.detail + ")" + kNotSaved);
    values.clear();
    return nullptr;
  }
  status.mode = StoreMode::Saving;
  if (db->unreadable_.empty() && !db->stale_rows_.empty()) {
    if (const std::string failed = db->drop_stale_rows(); !failed.empty()) {
      report("save store: cannot use " + file.string() + " (dropping repeated keys: " + failed + ")" + kNotSaved);
      status.mode = StoreMode::Unsaved;
      return nullptr;
    }
  }
  if (!db->unreadable_.empty()) {
    status.unreadable_keys = db->unreadable_;
    std::string copy_error;
    status.copied_aside = db->copy_aside(file, copy_error);
    std::string message = "save store: " + file.string() + ": could not read the values of " +
                          quoted_keys(db->unreadable_) + "; they read as missing";
    if (status.copied_aside) message += "; kept a copy of the save as it was at " + status.copied_aside->string();
    else message += "; " + copy_error + kNotSaved;
    report(message);
    // Without a copy, the next commit would overwrite what the player had.
    if (!status.copied_aside) {
      status.mode = StoreMode::Unsaved;
      return nullptr;
    }
  }
  return db;
}

SaveDatabase::~SaveDatabase() { close(); }

SaveDatabase::Attempt SaveDatabase::failure(int code, std::string_view step) const {
  std::string detail(step);
  detail += ": ";
  detail += db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
  switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return {Outcome::Damaged, detail};
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return {Outcome::Locked, detail};
    case SQLITE_READONLY:
      return {Outcome::ReadOnly, detail};
    default:
      return {Outcome::Unavailable, detail};
  }
}

SaveDatabase::Attempt SaveDatabase::try_open(const std::filesystem::path& file, Access access,
                                             StoredValues& values) {
  unreadable_.clear();
  stale_rows_.clear();
  const bool read_write = access == Access::ReadWrite;
  log_file_ = file.string() + "-wal";
  const std::string name = read_write ? file.string() : uri(file, access == Access::Immutable ? "immutable=1" : "mode=ro");
  // One thread uses the connection, so it needs no mutex of its own.
  const int flags = SQLITE_OPEN_NOMUTEX |
                    (read_write ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
  // A save written to goes through the layer that writes each commit's log in one call.
  const int rc = sqlite3_open_v2(name.c_str(), &db_, flags, read_write ? log_write_buffer_vfs() : nullptr);
  if (rc != SQLITE_OK) return failure(rc, "open");
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // Closing the last connection checkpoints the WAL into the main file; a file
  // found damaged must be moved aside exactly as it was, so no checkpoint yet.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (read_write && sqlite3_db_readonly(db_, "main") == 1) return {Outcome::ReadOnly, "file is read-only"};
  // One game owns its save: holding the lock for the whole session spares the file
  // locking calls of every frame-end commit (and keeps a second copy of the game out).
  // Set before the first read, so the log's index lives in memory, not in a -shm file
  // mapped and locked at every transaction. It writes nothing.
  if (read_write) {
    if (const int rc = sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr); rc != SQLITE_OK)
      return failure(rc, "PRAGMA locking_mode=EXCLUSIVE");
  }
  // A file opened read-only is checked, not set up.
  Attempt attempt = check_integrity();
  if (attempt.outcome == Outcome::Ok) attempt = check_schema();
  if (attempt.outcome == Outcome::Ok && read_write) attempt = configure();
  if (attempt.outcome == Outcome::Ok && read_write && layout_ == Layout::Keyed) attempt = move_to_rows();
  if (attempt.outcome != Outcome::Ok) return attempt;
  Attempt loaded = load(values);
  if (loaded.outcome != Outcome::Ok || !read_write) return loaded;
  // Setting a connection flag expires its prepared statements (each would be compiled
  // again at its first run), so the commit's statements come after it.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return prepare_statements();
}

// A save in a folder we may not write: SQLite reads a WAL-mode file there only when
// its -shm exists, else only as an immutable file (the log of a clean quit is empty).
SaveDatabase::Attempt SaveDatabase::open_read_only(const std::filesystem::path& file, StoredValues& values) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return {Outcome::Unavailable, "no save file yet and the folder is read-only"};
  Attempt attempt = try_open(file, Access::ReadOnly, values);
  if (attempt.outcome == Outcome::Ok || attempt.outcome == Outcome::Damaged) return attempt;
  close();
  values.clear();
  return try_open(file, Access::Immutable, values);
}

// Runs before anything writes (even the WAL switch rewrites the header).
SaveDatabase::Attempt SaveDatabase::check_integrity() {
  sqlite3_stmt* check = nullptr;
  int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check(1)", -1, &check, nullptr);
  if (rc != SQLITE_OK) return failure(rc, "integrity check");
  std::string verdict;
  rc = sqlite3_step(check);
  if (rc == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    verdict = text ? text : "";
    rc = SQLITE_OK;
  }
  sqlite3_finalize(check);
  if (rc != SQLITE_OK && rc != SQLITE_DONE) return failure(rc, "integrity check");
  if (verdict != "ok") return {Outcome::Damaged, "integrity check: " + verdict};
  return {};
}

// A valid database holding anything but our one `store` table, laid out as we lay it
// out (or laid it out before), is not our save; caught here, before the WAL switch writes
// to it.
SaveDatabase::Attempt SaveDatabase::check_schema() {
  layout_ = Layout::Fresh;
  std::vector<std::string> objects;   // "type name" of every schema entry
  std::vector<std::string> columns;   // "name" of the store table's columns, pk first marked
  const std::pair<const char*, std::vector<std::string>*> queries[] = {
      {"SELECT type || ' ' || name FROM sqlite_schema ORDER BY name", &objects},
      {"SELECT name || iif(pk = 1, ' key', '') FROM pragma_table_xinfo('store') ORDER BY cid", &columns},
  };
  for (const auto& [sql, rows] : queries) {
    sqlite3_stmt* query = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &query, nullptr);
    if (rc != SQLITE_OK) return failure(rc, "layout check");
    while ((rc = sqlite3_step(query)) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
      rows->push_back(text ? text : "");
    }
    sqlite3_finalize(query);
    if (rc != SQLITE_DONE) return failure(rc, "layout check");
  }
  if (objects.empty()) return {};  // a fresh file
  auto list = [](const std::vector<std::string>& rows) {
    std::string out;
    for (const std::string& row : rows) out += (out.empty() ? "" : ", ") + row;
    return out;
  };
  if (objects != std::vector<std::string>{"table store"})
    return {Outcome::Damaged, "not a save file: it holds " + list(objects)};
  // A text primary key with no index beside it is the earlier WITHOUT ROWID table.
  if (columns == std::vector<std::string>{"key", "type", "value"}) layout_ = Layout::Rows;
  else if (columns == std::vector<std::string>{"key key", "type", "value"}) layout_ = Layout::Keyed;
  else return {Outcome::Damaged, "not a save file: table store has columns " + list(columns)};
  return {};
}

SaveDatabase::Attempt SaveDatabase::configure() {
  // A file with nothing in it has nothing a power cut could take, so its set-up (the
  // WAL switch rewrites the header through a rollback journal, then the table) waits
  // for no disk sync, where it used to wait for six. A set-up cut short reads as a
  // fresh or a damaged file next time, both started anew; the first checkpoint syncs.
  // The page size holds only if set before the first write.
  if (layout_ == Layout::Fresh) {
    const std::string page_size = "PRAGMA page_size=" + std::to_string(kFreshPageBytes);
    for (const std::string& sql : {std::string("PRAGMA synchronous=OFF"), page_size}) {
      if (const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); rc != SQLITE_OK)
        return failure(rc, sql);
    }
  }
  for (const char* sql : {"PRAGMA journal_mode=WAL", kCreateTable, "PRAGMA synchronous=NORMAL"}) {
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failure(rc, sql);
  }
  sqlite3_stmt* page_size = nullptr;
  int rc = sqlite3_prepare_v2(db_, "PRAGMA page_size", -1, &page_size, nullptr);
  if (rc == SQLITE_OK && (rc = sqlite3_step(page_size)) == SQLITE_ROW) {
    checkpoint_pages_ = kCheckpointPages * kUsualPageBytes / std::max(sqlite3_column_int(page_size, 0), 512);
    rc = SQLITE_OK;
  }
  sqlite3_finalize(page_size);
  if (rc != SQLITE_OK) return failure(rc, "PRAGMA page_size");
  // In place of the automatic checkpoint (write() starts the worker's).
  sqlite3_wal_hook(db_, note_log_pages, &log_pages_);
  return {};
}

SaveDatabase::Attempt SaveDatabase::move_to_rows() {
  if (const int rc = sqlite3_exec(db_, kMoveToRows, nullptr, nullptr, nullptr); rc != SQLITE_OK) {
    Attempt failed = failure(rc, "moving the save to the row layout");
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return failed;
  }
  layout_ = Layout::Rows;
  return {};
}

SaveDatabase::Attempt SaveDatabase::prepare_statements() {
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&begin_, "BEGIN"},       {&commit_, "COMMIT"},     {&rollback_, "ROLLBACK"},
      {&erase_, kErase},        {&erase_all_, kEraseAll},
  };
  for (const auto& [statement, sql] : statements) {
    const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
    if (rc != SQLITE_OK) return failure(rc, "prepare");
  }
  // The one-row upserts serve every small commit (a frame's clock and counters) and
  // compile in microseconds; the larger ones wait for a commit that fills them.
  for (const StoreType type : {StoreType::Int, StoreType::Float, StoreType::String}) {
    sqlite3_stmt* statement = nullptr;
    if (const int rc = upsert(type, kUpsertSizes - 1, statement); rc != SQLITE_OK) return failure(rc, "prepare");
  }
  return {};
}

// Prepared at their first use: a 64-row statement takes 50 µs to compile, and a game
// may never fill one with floats or strings.
int SaveDatabase::upsert(StoreType type, std::size_t size, sqlite3_stmt*& statement) {
  sqlite3_stmt*& prepared = upserts_[static_cast<std::size_t>(type) - 1][size];
  if (!prepared) {
    const std::string sql = upsert_sql(type, kUpsertRows[size]);
    if (const int rc = sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
        rc != SQLITE_OK)
      return rc;
  }
  statement = prepared;
  return SQLITE_OK;
}

SaveDatabase::Attempt SaveDatabase::load(StoredValues& values) {
  sqlite3_stmt* select = nullptr;
  int rc = sqlite3_prepare_v2(db_, layout_ == Layout::Keyed ? kSelectKeyed : kSelectRows, -1, &select, nullptr);
  if (rc != SQLITE_OK) return failure(rc, "read");
  // Rows come in rowid order, so a key written twice by hand keeps its last row.
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    const int key_bytes = sqlite3_column_bytes(select, 0);
    if (!key) continue;
    const StoreRow row = sqlite3_column_int64(select, 3);
    std::optional<StoreValue> value = read_value(select, 1, 2);
    // A value we cannot read reads as missing; open() names it and keeps a copy.
    if (!value) {
      unreadable_.emplace_back(key, key_bytes);
      stale_rows_.push_back(row);
      continue;
    }
    const std::string_view name(key, static_cast<std::size_t>(key_bytes));
    if (const auto held = values.find(name); held != values.end()) {
      stale_rows_.push_back(held->second.row);
      held->second = StoredValue{std::move(*value), row};
    } else {
      values.emplace(name, StoredValue{std::move(*value), row});
    }
  }
  sqlite3_finalize(select);
  if (rc != SQLITE_DONE) return failure(rc, "read");
  std::sort(unreadable_.begin(), unreadable_.end());
  return {};
}

std::string SaveDatabase::drop_stale_rows() {
  std::vector<StoreChange> drops;
  for (const StoreRow row : stale_rows_) drops.push_back({{}, nullptr, row});
  std::string failed = write(false, drops);
  if (failed.empty()) stale_rows_.clear();
  return failed;
}

std::string SaveDatabase::write(bool clear_all, const std::vector<StoreChange>& changes) {
  assert(db_ && "write on a closed save database");
  await_checkpoint();
  // A lone change is one statement, which SQLite runs as a transaction of its own.
  const bool one_statement = !clear_all && changes.size() == 1;
  int rc = one_statement ? SQLITE_OK : run(begin_);
  if (rc == SQLITE_OK && clear_all) rc = run(erase_all_);
  for (std::size_t i = 0; rc == SQLITE_OK && i < changes.size();) {
    if (!changes[i].value) {
      sqlite3_bind_int64(erase_, 1, changes[i].row);
      rc = run(erase_);
      ++i;
      continue;
    }
    // The largest batch the upserts of this type ahead fill.
    const StoreType type = change_type(changes[i]);
    std::size_t ahead = 0;
    while (ahead < static_cast<std::size_t>(kUpsertRows[0]) && i + ahead < changes.size() &&
           change_type(changes[i + ahead]) == type)
      ++ahead;
    std::size_t batch = 0;
    while (static_cast<std::size_t>(kUpsertRows[batch]) > ahead) ++batch;
    sqlite3_stmt* statement = nullptr;
    if (rc = upsert(type, batch, statement); rc != SQLITE_OK) break;
    const std::size_t rows = static_cast<std::size_t>(kUpsertRows[batch]);
    for (std::size_t row = 0; row < rows; ++row) bind_row(statement, static_cast<int>(row), changes[i + row]);
    rc = run(statement);
    i += rows;
  }
  if (rc == SQLITE_OK && !one_statement) rc = run(commit_);
  if (rc == SQLITE_OK) {
    if (log_pages_ >= checkpoint_pages_) start_checkpoint();
    else if (log_pages_ * kLogSyncsPerRound / checkpoint_pages_ > log_syncs_asked_) start_log_sync();
    return {};
  }
  std::string error = sqlite3_errmsg(db_);
  if (!sqlite3_get_autocommit(db_)) run(rollback_);
  return error;
}

// Copies the whole save, unreadable rows included, beside it under a quarantine
// name, then drops those rows from the save so the next start reads cleanly.
std::optional<std::filesystem::path> SaveDatabase::copy_aside(const std::filesystem::path& file,
                                                              std::string& error) {
  const std::filesystem::path target = quarantine_path(file, std::time(nullptr));
  sqlite3_stmt* vacuum = nullptr;
  int rc = sqlite3_prepare_v2(db_, "VACUUM INTO ?1", -1, &vacuum, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_bind_text(vacuum, 1, target.c_str(), -1, SQLITE_TRANSIENT);
    rc = run(vacuum);
  }
  sqlite3_finalize(vacuum);
  if (rc != SQLITE_OK) {
    error = "cannot copy it to " + target.string() + ": " + sqlite3_errmsg(db_);
    return std::nullopt;
  }
  if (std::string failed = drop_stale_rows(); !failed.empty()) {
    error = "cannot drop the unreadable values: " + failed;
    return std::nullopt;
  }
  return target;
}

// A passive checkpoint syncs the log, copies it into the file and syncs that; the next
// commit then writes the log from its start again, so it never grows past one round. A
// kill at any moment leaves a file SQLite opens whole, as with its own checkpoint.
void SaveDatabase::start_checkpoint() {
  log_pages_ = 0;
  log_syncs_asked_ = 0;
  if (!start_worker()) {
    // No thread to be had: the commit pays for it as SQLite's would.
    if (sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) != SQLITE_OK)
      checkpoint_error_ = sqlite3_errmsg(db_);
    return;
  }
  {
    const std::lock_guard lock(worker_mutex_);
    checkpoint_asked_ = true;
    checkpointing_.store(true, std::memory_order_release);
  }
  worker_wake_.notify_one();
}

// Without a worker the checkpoint syncs the whole log itself, as before.
void SaveDatabase::start_log_sync() {
  log_syncs_asked_ = log_pages_ * kLogSyncsPerRound / checkpoint_pages_;
  if (!start_worker()) return;
  {
    const std::lock_guard lock(worker_mutex_);
    log_sync_asked_ = true;
  }
  worker_wake_.notify_one();
}

bool SaveDatabase::start_worker() {
  if (worker_.joinable()) return true;
  try {
    worker_ = std::thread([this] { run_worker(); });
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

// Through a descriptor of its own, as the connection may be in use: syncing more than
// SQLite asks for takes nothing from its order of syncs. The log holds no lock (its
// index is in memory), so closing the descriptor releases none of SQLite's.
void SaveDatabase::sync_log() const {
  const int fd = ::open(log_file_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;  // the checkpoint syncs it all then
  ::fdatasync(fd);
  ::close(fd);
}

void SaveDatabase::run_worker() {
  std::unique_lock lock(worker_mutex_);
  for (;;) {
    worker_wake_.wait(lock, [this] { return log_sync_asked_ || checkpoint_asked_ || worker_stop_; });
    if (log_sync_asked_) {
      log_sync_asked_ = false;
      lock.unlock();
      sync_log();
      lock.lock();
      continue;
    }
    if (!checkpoint_asked_) return;
    lock.unlock();
    if (sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) != SQLITE_OK)
      worker_error_ = sqlite3_errmsg(db_);
    lock.lock();
    checkpoint_asked_ = false;
    checkpointing_.store(false, std::memory_order_release);
    worker_done_.notify_all();
  }
}

void SaveDatabase::await_checkpoint() {
  if (!worker_.joinable()) return;
  std::unique_lock lock(worker_mutex_);
  worker_done_.wait(lock, [this] { return !checkpoint_asked_; });
  if (!worker_error_.empty()) checkpoint_error_ = std::exchange(worker_error_, {});
}

void SaveDatabase::stop_worker() {
  if (!worker_.joinable()) return;
  await_checkpoint();
  {
    const std::lock_guard lock(worker_mutex_);
    worker_stop_ = true;
  }
  worker_wake_.notify_one();
  worker_.join();
  worker_stop_ = false;
}

std::string SaveDatabase::checkpoint_error() { return std::exchange(checkpoint_error_, {}); }

std::string SaveDatabase::checkpoint() {
  assert(db_ && "checkpoint on a closed save database");
  await_checkpoint();
  const int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  return rc == SQLITE_OK ? std::string{} : sqlite3_errmsg(db_);
}

void SaveDatabase::close() {
  stop_worker();
  for (sqlite3_stmt** statement : {&begin_, &commit_, &rollback_, &erase_, &erase_all_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  for (auto& by_size : upserts_) {
    for (sqlite3_stmt*& upsert : by_size) {
      sqlite3_finalize(upsert);
      upsert = nullptr;
    }
  }
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

}  // namespace dealership
