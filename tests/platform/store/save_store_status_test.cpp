// Saves that cannot be used as they are: unreadable values, a read-only folder, a save
// another game holds, and a clean quit. Nothing may be lost without a word.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/scene/world.h"
#include "platform/store/save_store.h"
#include "platform/store/store_status.h"
#include "platform/store/store_test_support.h"

namespace dealership {
namespace {

using store_test::ErrorLog;
using store_test::read_bytes;
using store_test::TempDir;

void exec_sql(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// The raw value SQLite holds under `key` in `file`, as text ("" when missing).
std::string raw_value(const std::filesystem::path& file, const std::string& key) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, "SELECT quote(value) FROM store WHERE key = ?1", -1, &stmt, nullptr);
  sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  std::string value;
  if (sqlite3_step(stmt) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return value;
}

std::size_t count_in(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Rows a hand-edited or foreign save may hold: the type column says one thing, the
// value another, or the value does not fit the game's 32-bit int or float.
TEST(SaveStoreStatus, UnreadableValuesAreNamedAndTheSaveIsCopiedBeforeTheFirstWrite) {
  TempDir dir;
  {
    SaveStore store(dir.path());
    store.set_int("DayCount", 4);
    store.set_string("saveCarBuy0", "Buy");
  }
  const auto file = dir.path() / "save.db";
  exec_sql(file,
           "INSERT INTO store VALUES ('Coins', 1, 'lots');"          // int stored as text
           "INSERT INTO store VALUES ('TowPrice', 1, 1e308);"        // int stored as a real
           "INSERT INTO store VALUES ('Wide', 1, 1099511627776);"    // int beyond 32 bits
           "INSERT INTO store VALUES ('Health0', 2, 1e308);"         // float beyond a float
           "INSERT INTO store VALUES ('Name', 3, 17);"               // string stored as int
           "INSERT INTO store VALUES ('Odd', 9, 1);");               // no such type
  const char* kBad[] = {"Coins", "Health0", "Name", "Odd", "TowPrice", "Wide"};
  ErrorLog log;
  {
    SaveStore store(dir.path(), log.sink());
    const StoreStatus& status = store.status();
    EXPECT_EQ(status.mode, StoreMode::Saving);
    EXPECT_EQ(status.unreadable_keys, std::vector<std::string>(std::begin(kBad), std::end(kBad)));
    EXPECT_EQ(store.get_int("DayCount"), 4) << "readable values load as ever";
    EXPECT_EQ(store.get_string("saveCarBuy0"), "Buy");
    EXPECT_FALSE(store.has_key("Coins"));
    ASSERT_EQ(log.messages.size(), 1u) << log.joined();
    for (const char* key : kBad) EXPECT_EQ(count_in(log.messages[0], std::string("\"") + key + "\""), 1u) << key;
    ASSERT_TRUE(status.copied_aside.has_value());
    EXPECT_NE(log.messages[0].find(status.copied_aside->string()), std::string::npos) << log.joined();
    EXPECT_NE(player_notice(status).find("Coins"), std::string::npos);
    store.set_int("Coins", 25000);
    store.commit();
    // The copy keeps every row as it was, whatever the game writes from now on.
    EXPECT_EQ(raw_value(*status.copied_aside, "Coins"), "'lots'");
    EXPECT_EQ(raw_value(*status.copied_aside, "Wide"), "1099511627776");
    EXPECT_EQ(raw_value(*status.copied_aside, "DayCount"), "4");
  }
  EXPECT_EQ(raw_value(file, "Coins"), "25000");
  // The copy holds them, so the live save dropped them: the next start is quiet.
  EXPECT_EQ(raw_value(file, "Wide"), "");
  ErrorLog again;
  SaveStore store(dir.path(), again.sink());
  EXPECT_TRUE(store.status().unreadable_keys.empty());
  EXPECT_TRUE(again.messages.empty()) << again.joined();
  EXPECT_EQ(store.get_int("DayCount"), 4);
}

TEST(SaveStoreStatus, AReadableSaveSaysNothing) {
  TempDir dir;
  { SaveStore(dir.path()).set_int("Coins", 5); }
  ErrorLog log;
  SaveStore store(dir.path(), log.sink());
  EXPECT_EQ(store.status().mode, StoreMode::Saving);
  EXPECT_EQ(player_notice(store.status()), "");
  EXPECT_TRUE(log.messages.empty()) << log.joined();
  EXPECT_EQ(player_notice(SaveStore::in_memory()->status()), "") << "a store in memory by choice";
}

// Runs `check` in a child process that cannot write where root could (the tests may
// run as root, who ignores permissions); the child's gtest failures fail the test.
void as_unprivileged(const std::function<void()>& check) {
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    constexpr uid_t kNobody = 65534;
    if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(3);
    check();
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the unprivileged check failed (see above)";
}

TEST(SaveStoreStatus, AReadOnlyFolderIsLoadedAndPlayedWithoutSaving) {
  TempDir root;
  namespace fs = std::filesystem;
  const auto dir = root.path() / "saves";
  { SaveStore(dir).set_int("Coins", 1234); }
  const std::string before = read_bytes(dir / "save.db");
  fs::permissions(root.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(dir / "save.db", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                       fs::perms::others_read);
  as_unprivileged([&] {
    ErrorLog log;
    SaveStore store(dir, log.sink());
    EXPECT_EQ(store.status().mode, StoreMode::ReadOnly) << log.joined();
    EXPECT_EQ(store.get_int("Coins"), 1234) << "the player's progress is there to play";
    ASSERT_EQ(log.messages.size(), 1u) << log.joined();
    EXPECT_NE(player_notice(store.status()).find("will not be saved"), std::string::npos);
    store.set_int("Coins", 99);
    store.commit();
    EXPECT_EQ(store.get_int("Coins"), 99);
    EXPECT_EQ(store.pending_changes(), 0u);
    EXPECT_EQ(log.messages.size(), 1u) << "playing on says nothing more: " << log.joined();
  });
  fs::permissions(dir, fs::perms::owner_all);
  EXPECT_TRUE(read_bytes(dir / "save.db") == before) << "the save is untouched";
}

// A save of the earlier layout in a folder the game may not write is read as it is.
TEST(SaveStoreStatus, AReadOnlySaveOfTheKeyedLayoutIsPlayedAndLeftAsItWas) {
  TempDir root;
  namespace fs = std::filesystem;
  const auto dir = root.path() / "saves";
  fs::create_directories(dir);
  store_test::write_keyed_layout_save(dir / "save.db", {{"Coins", 1234}, {"saveCarBuy0", std::string("Buy")}});
  const std::string before = read_bytes(dir / "save.db");
  fs::permissions(root.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(dir / "save.db", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  as_unprivileged([&] {
    ErrorLog log;
    SaveStore store(dir, log.sink());
    EXPECT_EQ(store.status().mode, StoreMode::ReadOnly) << log.joined();
    EXPECT_EQ(store.get_int("Coins"), 1234);
    EXPECT_EQ(store.get_string("saveCarBuy0"), "Buy");
  });
  fs::permissions(dir, fs::perms::owner_all);
  EXPECT_TRUE(read_bytes(dir / "save.db") == before) << "the save is untouched";
}

// Rows a hand edit may add that the game never writes: a key twice (its last row is the
// value; the earlier goes at opening, so deleting the key cannot bring it back) and a row
// numbered at the very end of the range (new keys still get rows of their own).
TEST(SaveStoreStatus, RowsAddedByHandKeepTheirValuesAndLeaveRoomForNewKeys) {
  const struct {
    const char* name;
    const char* sql;
  } cases[] = {
      {"a key twice", "INSERT INTO store VALUES ('Coins', 1, 100); INSERT INTO store VALUES ('Coins', 1, 900);"},
      {"the largest rowid", "INSERT INTO store (rowid, key, type, value) VALUES (9223372036854775807, 'Coins', 1, 900);"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    { SaveStore(dir.path()).set_int("DayCount", 4); }
    const auto file = dir.path() / "save.db";
    exec_sql(file, c.sql);
    ErrorLog log;
    {
      SaveStore store(dir.path(), log.sink());
      EXPECT_EQ(store.get_int("Coins"), 900);
      EXPECT_EQ(store.get_int("DayCount"), 4);
      store.set_int("TowPrice", 250);
      store.set_int("DayCount", 5);
    }
    {
      SaveStore store(dir.path(), log.sink());
      EXPECT_EQ(store.get_int("Coins"), 900);
      EXPECT_EQ(store.get_int("TowPrice"), 250);
      EXPECT_EQ(store.get_int("DayCount"), 5);
      store.delete_key("Coins");
    }
    EXPECT_FALSE(SaveStore(dir.path(), log.sink()).has_key("Coins"));
    EXPECT_EQ(raw_value(file, "Coins"), "");
    EXPECT_TRUE(log.messages.empty()) << log.joined();
  }
}

// A folder copied after a clean quit is complete without its -wal beside it.
TEST(SaveStoreStatus, TheQuitNoticeLeavesTheSaveFileCompleteInItself) {
  TempDir dir, copy;
  World world(WorldConfig{.save_dir = dir.path(), .echo_log = false});
  world.store().set_int("Coins", 4242);
  world.store().set_string("saveCarBuy3", "Buy");
  world.tick();
  world.send_quit();
  std::filesystem::copy_file(dir.path() / "save.db", copy.path() / "save.db");
  SaveStore restored(copy.path());
  EXPECT_EQ(restored.get_int("Coins"), 4242);
  EXPECT_EQ(restored.get_string("saveCarBuy3"), "Buy");
}

}  // namespace
}  // namespace dealership
