// Helpers for the save store tests: a temporary save directory, an error log, a copy of
// the save as a crash would leave it, a hand-stepped real-time clock and a save written
// in the earlier layout.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "fixtures/temp_dir.h"
#include "platform/store/save_store.h"

namespace dealership::store_test {

using TempDir = dealership::testing::TempDir;

// Collects what a store reports, for checking that an error names the file.
struct ErrorLog {
  std::vector<std::string> messages;
  StoreErrorSink sink() {
    return [this](const std::string& message) { messages.push_back(message); };
  }
  std::string joined() const {
    std::string all;
    for (const auto& m : messages) all += m + "\n";
    return all;
  }
};

// What a kill -9 now would leave behind: the running store's file and its write-ahead
// log copied aside and opened there, as the next start would (the game holds its own
// file locked).
class CrashCopy {
 public:
  explicit CrashCopy(const SaveStore& running) {
    for (const std::string suffix : {"", "-wal"}) {
      const std::filesystem::path from = running.file().string() + suffix;
      if (std::filesystem::exists(from)) std::filesystem::copy_file(from, dir_.path() / ("save.db" + suffix));
    }
    store_ = std::make_unique<SaveStore>(dir_.path());
  }
  const SaveStore& store() const { return *store_; }

 private:
  TempDir dir_;
  std::unique_ptr<SaveStore> store_;
};

// A real-time source the test steps by hand.
struct StepClock {
  std::chrono::steady_clock::time_point now{};
  SaveStore::RealClock source() {
    return [this] { return now; };
  }
};

inline std::string read_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_bytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A save as the game wrote it before its rows were numbered: one WITHOUT ROWID table
// keyed by the key's text, each value bound as that version bound it (a NaN as NULL).
inline void write_keyed_layout_save(const std::filesystem::path& file,
                                    const std::vector<std::pair<std::string, StoreValue>>& rows) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "PRAGMA journal_mode=WAL; CREATE TABLE store ("
                         " key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_stmt* insert = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO store (key, type, value) VALUES (?1, ?2, ?3)", -1, &insert, nullptr),
            SQLITE_OK);
  for (const auto& [key, value] : rows) {
    sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(insert, 2, static_cast<int>(type_of_value(value)));
    if (const int* i = std::get_if<int>(&value)) sqlite3_bind_int(insert, 3, *i);
    else if (const float* f = std::get_if<float>(&value); f && *f == *f) sqlite3_bind_double(insert, 3, *f);
    else if (f) sqlite3_bind_null(insert, 3);
    else {
      const std::string& s = std::get<std::string>(value);
      sqlite3_bind_text(insert, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE) << sqlite3_errmsg(db);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_close(db);  // the last connection folds the log into the file
}

// Whether `file` holds the row layout: a `store` table of numbered rows, no text key.
inline bool has_row_layout(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* query = nullptr;
  const bool prepared = sqlite3_prepare_v2(db, "SELECT count(*) FROM store WHERE rowid > 0", -1, &query, nullptr) == SQLITE_OK;
  sqlite3_finalize(query);
  sqlite3_close(db);
  return prepared;
}

}  // namespace dealership::store_test
