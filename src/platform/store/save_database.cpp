#include "platform/store/save_database.h"

#include <sqlite3.h>

#include <cassert>
#include <cmath>
#include <ctime>
#include <limits>
#include <optional>
#include <utility>

#include "platform/store/damaged_file.h"

namespace dealership {
namespace {

// One row per key; `type` is the StoreType number, `value` keeps its own SQLite
// type (no column affinity) so ints, exact floats and text come back unchanged.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS store ("
    " key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, type, value FROM store";
constexpr const char* kUpsert =
    "INSERT INTO store (key, type, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kErase = "DELETE FROM store WHERE key = ?1";
constexpr const char* kEraseAll = "DELETE FROM store";

// Waiting this long for a lock held by another process beats failing at once.
constexpr int kBusyTimeoutMs = 2000;

bool damage_code(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs a statement with no result rows (or ignores them) and resets it.
int run(sqlite3_stmt* statement) {
  int rc;
  do rc = sqlite3_step(statement);
  while (rc == SQLITE_ROW);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void bind_value(sqlite3_stmt* statement, int index, const StoreValue& value) {
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(statement, index, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    // SQLite turns a NaN REAL into NULL; NULL under a float row reads back as NaN.
    if (std::isnan(*f)) sqlite3_bind_null(statement, index);
    else sqlite3_bind_double(statement, index, static_cast<double>(*f));
  } else {
    const std::string& s = std::get<std::string>(value);
    sqlite3_bind_text(statement, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
  }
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
      return StoreValue{static_cast<float>(sqlite3_column_double(row, value_column))};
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

}  // namespace

std::unique_ptr<SaveDatabase> SaveDatabase::open(const std::filesystem::path& file,
                                                 const StoreErrorSink& report,
                                                 StoreValues& values) {
  std::unique_ptr<SaveDatabase> db(new SaveDatabase());
  Attempt attempt = db->try_open(file, values);
  if (attempt.outcome == Outcome::Damaged) {
    db->close();
    values.clear();
    std::string move_error;
    const auto moved = move_aside(file, std::time(nullptr), move_error);
    if (!moved) {
      report("save store: " + file.string() + " is damaged (" + attempt.detail + ") and " +
             move_error + "; progress will not be saved this session");
      return nullptr;
    }
    report("save store: " + file.string() + " is damaged (" + attempt.detail +
           "); moved it to " + moved->string() + " and started a fresh save");
    attempt = db->try_open(file, values);
  }
  if (attempt.outcome != Outcome::Ok) {
    report("save store: cannot use " + file.string() + " (" + attempt.detail +
           "); progress will not be saved this session");
    values.clear();
    return nullptr;
  }
  return db;
}

SaveDatabase::~SaveDatabase() { close(); }

SaveDatabase::Attempt SaveDatabase::failure(int code, std::string_view step) const {
  std::string detail(step);
  detail += ": ";
  detail += db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
  return {damage_code(code) ? Outcome::Damaged : Outcome::Unavailable, detail};
}

SaveDatabase::Attempt SaveDatabase::try_open(const std::filesystem::path& file,
                                             StoreValues& values) {
  const int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                 nullptr);
  if (rc != SQLITE_OK) return failure(rc, "open");
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // Closing the last connection checkpoints the WAL into the main file; a file
  // found damaged must be moved aside exactly as it was, so no checkpoint yet.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (sqlite3_db_readonly(db_, "main") == 1) return {Outcome::Unavailable, "file is read-only"};
  for (auto step : {&SaveDatabase::check_integrity, &SaveDatabase::check_schema,
                    &SaveDatabase::configure,
                    &SaveDatabase::prepare_statements}) {
    Attempt attempt = (this->*step)();
    if (attempt.outcome != Outcome::Ok) return attempt;
  }
  Attempt loaded = load(values);
  if (loaded.outcome == Outcome::Ok) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return loaded;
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

// A valid database whose `store` table has other columns is not our save; caught
// here, before the WAL switch writes to it.
SaveDatabase::Attempt SaveDatabase::check_schema() {
  if (sqlite3_table_column_metadata(db_, "main", "store", nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr) != SQLITE_OK)
    return {};  // no table yet: a fresh file
  for (const char* column : {"key", "type", "value"}) {
    if (sqlite3_table_column_metadata(db_, "main", "store", column, nullptr, nullptr, nullptr,
                                      nullptr, nullptr) != SQLITE_OK)
      return {Outcome::Damaged, std::string("not a save file: table store has no column ") + column};
  }
  return {};
}

SaveDatabase::Attempt SaveDatabase::configure() {
  // One game owns its save: holding the lock for the whole session spares the file
  // locking calls of every frame-end commit (and keeps a second copy of the game out).
  for (const char* sql : {"PRAGMA locking_mode=EXCLUSIVE", "PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL",
                          kCreateTable}) {
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failure(rc, sql);
  }
  return {};
}

SaveDatabase::Attempt SaveDatabase::prepare_statements() {
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&begin_, "BEGIN"},   {&commit_, "COMMIT"},     {&rollback_, "ROLLBACK"},
      {&upsert_, kUpsert},  {&erase_, kErase},        {&erase_all_, kEraseAll},
  };
  for (const auto& [statement, sql] : statements) {
    const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
    if (rc != SQLITE_OK) return failure(rc, "prepare");
  }
  return {};
}

SaveDatabase::Attempt SaveDatabase::load(StoreValues& values) {
  sqlite3_stmt* select = nullptr;
  int rc = sqlite3_prepare_v2(db_, kSelectAll, -1, &select, nullptr);
  if (rc != SQLITE_OK) return failure(rc, "read");
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    const int key_bytes = sqlite3_column_bytes(select, 0);
    std::optional<StoreValue> value = read_value(select, 1, 2);
    // A row some other tool wrote with a value we cannot read is skipped, as if missing.
    if (key && value) values.insert_or_assign(std::string(key, key_bytes), std::move(*value));
  }
  sqlite3_finalize(select);
  if (rc != SQLITE_DONE) return failure(rc, "read");
  return {};
}

std::string SaveDatabase::write(bool clear_all, const std::vector<StoreChange>& changes) {
  assert(db_ && "write on a closed save database");
  int rc = run(begin_);
  if (rc == SQLITE_OK && clear_all) rc = run(erase_all_);
  for (std::size_t i = 0; rc == SQLITE_OK && i < changes.size(); ++i) {
    const StoreChange& change = changes[i];
    sqlite3_stmt* statement = change.value ? upsert_ : erase_;
    sqlite3_bind_text(statement, 1, change.key.data(), static_cast<int>(change.key.size()),
                      SQLITE_STATIC);
    if (change.value) {
      sqlite3_bind_int(statement, 2, static_cast<int>(type_of_value(*change.value)));
      bind_value(statement, 3, *change.value);
    }
    rc = run(statement);
  }
  if (rc == SQLITE_OK) rc = run(commit_);
  if (rc == SQLITE_OK) return {};
  std::string error = sqlite3_errmsg(db_);
  if (!sqlite3_get_autocommit(db_)) run(rollback_);
  return error;
}

void SaveDatabase::close() {
  for (sqlite3_stmt** statement : {&begin_, &commit_, &rollback_, &upsert_, &erase_, &erase_all_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

}  // namespace dealership
