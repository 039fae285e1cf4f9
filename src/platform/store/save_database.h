// SaveDatabase: the SQLite file behind a SaveStore (internal to the store).
//
// Offers opening with damage detection (a damaged file is moved aside and a
// fresh one created), loading every row, and writing a batch of changes in one
// transaction. Every statement is prepared once with bound parameters.
// Does not offer reads of single keys: the store keeps all values in memory.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/store_value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace dealership {

// One key to write at commit; a null value deletes the key.
struct StoreChange {
  std::string_view key;
  const StoreValue* value = nullptr;
};

class SaveDatabase {
 public:
  // Opens (creating) `file` and loads its rows into `values`. A damaged file is
  // moved aside and a fresh one opened. Null when no usable file can be had;
  // every problem is reported through `report`.
  static std::unique_ptr<SaveDatabase> open(const std::filesystem::path& file,
                                            const StoreErrorSink& report,
                                            StoreValues& values);
  ~SaveDatabase();
  SaveDatabase(const SaveDatabase&) = delete;
  SaveDatabase& operator=(const SaveDatabase&) = delete;

  // Writes all changes (after deleting every row when `clear_all`) in one
  // transaction. Empty on success, else the error; a failed batch is rolled back.
  std::string write(bool clear_all, const std::vector<StoreChange>& changes);

 private:
  enum class Outcome { Ok, Damaged, Unavailable };
  struct Attempt {
    Outcome outcome = Outcome::Ok;
    std::string detail;  // what failed, for the error report
  };

  SaveDatabase() = default;
  Attempt try_open(const std::filesystem::path& file, StoreValues& values);
  Attempt check_integrity();
  Attempt check_schema();
  Attempt configure();
  Attempt prepare_statements();
  Attempt load(StoreValues& values);
  Attempt failure(int code, std::string_view step) const;
  void close();

  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  sqlite3_stmt* erase_all_ = nullptr;
};

}  // namespace dealership
