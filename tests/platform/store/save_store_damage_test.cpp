// A damaged or unusable save file must never crash the game or be overwritten.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <functional>

#include <filesystem>
#include <random>

#include "platform/store/damaged_file.h"
#include "platform/store/save_store.h"
#include "platform/store/store_test_support.h"

namespace dealership {
namespace {

using store_test::ErrorLog;
using store_test::read_bytes;
using store_test::TempDir;
using store_test::write_bytes;

// With the default empty `suffix` every name passes `ends_with`, so the last test drops the "-wal"
// and "-shm" companions and one moved save counts once. A caller that passes "-wal" gets just
// those companions.
std::vector<std::filesystem::path> quarantined(const std::filesystem::path& dir,
                                               std::string_view suffix = "") {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("save.db.corrupt-") && name.ends_with(suffix) &&
        (suffix.size() > 0 || (!name.ends_with("-wal") && !name.ends_with("-shm"))))
      found.push_back(entry.path());
  }
  // A directory iterator promises no order, so sorting keeps results the same from run to run.
  std::sort(found.begin(), found.end());
  return found;
}

// A real save with enough keys to span many pages, closed cleanly.
std::string valid_save_bytes(const std::filesystem::path& scratch) {
  {
    // The inner block ends before the bytes are read: a commit may still sit in the write-ahead
    // log while the store is open, and closing it brings the rows into save.db.
    SaveStore store(scratch);
    for (int i = 0; i < 2000; ++i)
      store.set_string("car" + std::to_string(i), std::string(100, static_cast<char>('a' + i % 26)));
    store.commit();
  }
  return read_bytes(scratch / "save.db");
}

std::string random_bytes(std::size_t n) {
  // The fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 rng(1234);
  std::string bytes(n, '\0');
  for (char& c : bytes) c = static_cast<char>(rng());
  return bytes;
}

// An SQLite file built by `sql`: valid, but not laid out as our save.
std::string database_bytes(const char* sql) {
  TempDir other;
  sqlite3* db = nullptr;
  sqlite3_open((other.path() / "x.db").c_str(), &db);
  sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  // Closed before the read, so the bytes are those of a finished database.
  sqlite3_close(db);
  return read_bytes(other.path() / "x.db");
}

// The `value` column has no declared type, so SQLite keeps an integer, a real or a text as it was
// given.
constexpr const char* kOurTable =
    "CREATE TABLE store ( key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;";

struct DamageCase {
  const char* name;
  // Gets the bytes of a valid save and returns the damaged ones; cases that build their file from
  // nothing ignore the argument.
  std::function<std::string(const std::string& valid)> make;
};

// Two kinds of damage that must end the same way: bytes SQLite cannot read as a whole database,
// and sound databases whose tables are not laid out as a save.
const DamageCase kDamage[] = {
    {"garbage bytes", [](const std::string&) { return random_bytes(8192); }},
    {"short text", [](const std::string&) { return std::string("not a save file\n"); }},
    {"truncated", [](const std::string& valid) { return valid.substr(0, valid.size() / 2); }},
    {"valid header, corrupt pages",
     [](const std::string& valid) {
       std::string bytes = valid;
       const std::string noise = random_bytes(bytes.size());
       // The first 4096 bytes stay as they were, and SQLite's header is within them, so the file
       // still looks like a database until later pages are read.
       for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = noise[i];
       return bytes;
     }},
    {"another program's database",
     [](const std::string&) { return database_bytes("CREATE TABLE store (id INTEGER PRIMARY KEY, blob BLOB)"); }},
    {"store table with an extra column",
     [](const std::string&) {
       // `owner` is NOT NULL without a default, so a row written with just key, type and value
       // would be refused, although reading those three columns works.
       return database_bytes(
           "CREATE TABLE store (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value,"
           " owner TEXT NOT NULL) WITHOUT ROWID;"
           "INSERT INTO store VALUES ('Coins', 1, 900, 'someone')");
     }},
    {"store is a view",
     [](const std::string&) {
       // The view offers the right column names and a readable row, but SQLite takes no inserts
       // into a plain view, so a check by SELECT alone would be fooled.
       return database_bytes(
           "CREATE TABLE rows (key TEXT, type INTEGER, value);"
           "INSERT INTO rows VALUES ('Coins', 1, 900);"
           "CREATE VIEW store AS SELECT key, type, value FROM rows");
     }},
    {"our table beside another program's",
     [](const std::string&) {
       // The joined string is a temporary that lives until the call returns, so its `c_str()`
       // stays valid throughout.
       return database_bytes((std::string(kOurTable) + "CREATE TABLE players (name TEXT)").c_str());
     }},
    {"another program's tables without ours",
     [](const std::string&) { return database_bytes("CREATE TABLE players (name TEXT)"); }},
};

TEST(SaveStoreDamage, DamagedFileIsMovedAsideUntouchedAndAFreshStoreUsed) {
  TempDir scratch;
  const std::string valid = valid_save_bytes(scratch.path());
  for (const DamageCase& c : kDamage) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string damaged = c.make(valid);
    write_bytes(dir.path() / "save.db", damaged);
    ErrorLog log;
    {
      // Destroyed at the end of this block, because an open store holds its save and would keep
      // out the one opened further down.
      SaveStore store(dir.path(), log.sink());
      EXPECT_TRUE(store.persistent());
      EXPECT_TRUE(store.keys().empty());
      store.set_int("Coins", 5000000);
      store.commit();
    }
    const auto moved = quarantined(dir.path());
    ASSERT_EQ(moved.size(), 1u) << log.joined();
    // Compared inside EXPECT_TRUE so that a failure does not print kilobytes of binary data.
    EXPECT_TRUE(read_bytes(moved[0]) == damaged) << "the damaged file must be kept as it was";
    ASSERT_EQ(log.messages.size(), 1u) << log.joined();
    // The one message must name both the save and the place it went, so the player can find the
    // old file.
    EXPECT_NE(log.messages[0].find((dir.path() / "save.db").string()), std::string::npos);
    EXPECT_NE(log.messages[0].find(moved[0].string()), std::string::npos);
    // Uses the same log as the first store, so the unchanged count below shows that this second
    // opening added no message.
    EXPECT_EQ(SaveStore(dir.path(), log.sink()).get_int("Coins"), 5000000);
    EXPECT_EQ(log.messages.size(), 1u) << "the fresh file opens cleanly: " << log.joined();
  }
}

// SQLite finds a log by the database's name, so a stale one left behind would sit beside the fresh
// save.db. The store is still open during the checks; its own live companions do not count, since
// `quarantined` matches only the "save.db.corrupt-" prefix.
TEST(SaveStoreDamage, CompanionFilesMoveWithTheDamagedFile) {
  TempDir dir;
  write_bytes(dir.path() / "save.db", random_bytes(4096));
  write_bytes(dir.path() / "save.db-wal", "stale log");
  write_bytes(dir.path() / "save.db-shm", "stale index");
  ErrorLog log;
  SaveStore store(dir.path(), log.sink());
  EXPECT_TRUE(store.persistent());
  const auto wal = quarantined(dir.path(), "-wal");
  ASSERT_EQ(wal.size(), 1u);
  EXPECT_EQ(read_bytes(wal[0]), "stale log");
  ASSERT_EQ(quarantined(dir.path(), "-shm").size(), 1u);
}

// The rounds can fall within one second, where a name built from the time alone would repeat and
// one damaged file could replace another. Each round damages the fresh save.db that the round
// before left.
TEST(SaveStoreDamage, EachDamagedFileGetsItsOwnName) {
  TempDir dir;
  for (int round = 0; round < 3; ++round) {
    write_bytes(dir.path() / "save.db", "damaged " + std::to_string(round));
    ErrorLog log;
    SaveStore store(dir.path(), log.sink());
  }
  const auto moved = quarantined(dir.path());
  ASSERT_EQ(moved.size(), 3u);
  std::vector<std::string> contents;
  for (const auto& file : moved) contents.push_back(read_bytes(file));
  // Sorted by content, so the test does not depend on how the names order the rounds.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"damaged 0", "damaged 1", "damaged 2"}));
}

TEST(SaveStoreDamage, QuarantineNameSkipsTakenNames) {
  TempDir dir;
  const auto file = dir.path() / "save.db";
  std::tm when{};
  // `tm_year` counts from 1900 and `tm_mon` from 0, so month 2 is March and the name below has
  // 0305. With `tm_isdst` at -1 `mktime` works out daylight saving itself, and the expected local
  // time holds in any time zone.
  when.tm_year = 2024 - 1900, when.tm_mon = 2, when.tm_mday = 5;
  when.tm_hour = 14, when.tm_min = 7, when.tm_sec = 9, when.tm_isdst = -1;
  const std::time_t now = std::mktime(&when);
  const auto base = dir.path() / "save.db.corrupt-20240305T140709";
  EXPECT_EQ(quarantine_path(file, now), base);
  write_bytes(base, "");
  EXPECT_EQ(quarantine_path(file, now), dir.path() / "save.db.corrupt-20240305T140709-1");
  // Only the "-wal" name is taken here, not "-1" itself, yet the number must go on to 2: otherwise
  // moving a save's companions could land on an existing file.
  write_bytes(dir.path() / "save.db.corrupt-20240305T140709-1-wal", "");
  EXPECT_EQ(quarantine_path(file, now), dir.path() / "save.db.corrupt-20240305T140709-2");
}

// Places where no save file can be had: the store keeps working in memory.
TEST(SaveStoreDamage, UnusableLocationFallsBackToMemory) {
  struct Case {
    const char* name;
    // Prepares `root` and returns the save folder to open, which need not exist.
    std::function<std::filesystem::path(const std::filesystem::path& root)> make_dir;
  };
  const Case cases[] = {
      {"directory path runs through a file",
       [](const std::filesystem::path& root) {
         // A regular file stands where a parent folder is needed, so "saves" cannot be created
         // below it.
         write_bytes(root / "plain_file", "x");
         return root / "plain_file" / "saves";
       }},
      {"save.db is a directory",
       [](const std::filesystem::path& root) {
         std::filesystem::create_directories(root / "saves" / "save.db");
         return root / "saves";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir root;
    const auto dir = c.make_dir(root.path());
    ErrorLog log;
    SaveStore store(dir, log.sink());
    EXPECT_FALSE(store.persistent());
    ASSERT_EQ(log.messages.size(), 1u) << log.joined();
    EXPECT_NE(log.messages[0].find(dir.string()), std::string::npos) << log.joined();
    // Memory mode takes the same calls as a saving store: the commit clears the pending count, the
    // value stays readable, and the log stays at its one opening message.
    store.set_int("Coins", 10);
    store.flush();
    store.commit();
    EXPECT_EQ(store.get_int("Coins"), 10);
    EXPECT_EQ(store.pending_changes(), 0u);
    EXPECT_EQ(log.messages.size(), 1u) << log.joined();
  }
}

TEST(SaveStoreDamage, ReadOnlyDirectoryFallsBackToMemory) {
  if (geteuid() == 0) GTEST_SKIP() << "root ignores directory permissions";
  TempDir root;
  const auto dir = root.path() / "locked";
  std::filesystem::create_directories(dir);
  // Without the write permission the folder can be entered and listed, but no save.db can be
  // created in it.
  std::filesystem::permissions(dir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  ErrorLog log;
  {
    SaveStore store(dir, log.sink());
    EXPECT_FALSE(store.persistent());
    store.set_int("Coins", 1);
    store.commit();
  }
  // Restored after the store is gone, so its closing work too ran against the locked folder.
  std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
  EXPECT_FALSE(log.messages.empty());
}

}  // namespace
}  // namespace dealership
