/*
 * Checks the key-value store first in memory, for defaults, types, change counting and flush
 * requests, and then on disk, where values must come back after closing and reopening. The disk
 * tests write inside an inner block whose end closes the store, and reopen the folder after it,
 * because an open store holds its save and keeps a second one out. A shared set of awkward keys
 * and values goes through both a plain reopen and the move from the earlier layout. Each test
 * makes its own stores and folders, so no state passes from one to another.
 */
#include "platform/store/save_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

#include "platform/store/store_test_support.h"

namespace dealership {
namespace {

using store_test::TempDir;

// One write of each type, used to build tables of cases.
struct Write {
  const char* name;
  // Writes this case's fixed value under the given key; the tests below expect exactly 42, 2.5f
  // and "Buy".
  std::function<void(SaveStore&, std::string_view)> apply;
  StoreType type;
};

const Write kWrites[] = {
    {"int", [](SaveStore& s, std::string_view k) { s.set_int(k, 42); }, StoreType::Int},
    {"float", [](SaveStore& s, std::string_view k) { s.set_float(k, 2.5f); }, StoreType::Float},
    {"string", [](SaveStore& s, std::string_view k) { s.set_string(k, "Buy"); }, StoreType::String},
};

// Without a fallback a missing key reads as 0, 0.0f or an empty string. The last two checks come
// after the reads on purpose: reading, even with a fallback, must not create the key.
TEST(SaveStore, MissingKeyReadsDefaultsAndFallbacks) {
  auto store = SaveStore::in_memory();
  EXPECT_EQ(store->get_int("Coins"), 0);
  EXPECT_EQ(store->get_float("TimeSave"), 0.0f);
  EXPECT_EQ(store->get_string("SavedText"), "");
  EXPECT_EQ(store->get_int("Coins", 7), 7);
  EXPECT_EQ(store->get_float("TimeSave", 8.0f), 8.0f);
  EXPECT_EQ(store->get_string("SavedText", "office"), "office");
  EXPECT_FALSE(store->has_key("Coins"));
  EXPECT_EQ(store->type_of("Coins"), StoreType::None);
}

// Nothing is converted between types: after the int write the three reads give 42, -1.0f and
// "none". The fallbacks differ from every written value, so a fallback cannot pass for a hit.
TEST(SaveStore, ReadWithAnotherTypeGivesTheFallback) {
  for (const Write& write : kWrites) {
    SCOPED_TRACE(write.name);
    auto store = SaveStore::in_memory();
    write.apply(*store, "key");
    EXPECT_EQ(store->type_of("key"), write.type);
    EXPECT_EQ(store->get_int("key", -1), write.type == StoreType::Int ? 42 : -1);
    EXPECT_EQ(store->get_float("key", -1.0f), write.type == StoreType::Float ? 2.5f : -1.0f);
    EXPECT_EQ(store->get_string("key", "none"), write.type == StoreType::String ? "Buy" : "none");
  }
}

TEST(SaveStore, WritingAnotherTypeReplacesTheKey) {
  for (const Write& first : kWrites) {
    for (const Write& second : kWrites) {
      // Leaves six ordered pairs of differing types out of nine; writing the same type again is
      // covered by the next test.
      if (first.type == second.type) continue;
      SCOPED_TRACE(std::string(first.name) + " then " + second.name);
      auto store = SaveStore::in_memory();
      first.apply(*store, "key");
      // Committed first, so the single pending change counted below is the retyping alone.
      store->commit();
      second.apply(*store, "key");
      EXPECT_EQ(store->type_of("key"), second.type);
      EXPECT_EQ(store->pending_changes(), 1u);
      // A key has one entry whatever its type, so the old value must not linger beside the new
      // one.
      EXPECT_EQ(store->keys(), std::vector<std::string>{"key"});
    }
  }
}

// A write counts as a change only if the type or the exact value differs, and floats are compared
// by their bits. NaN over the same NaN is therefore no change although NaN != NaN, while -0.0 over
// 0.0 is one although the two compare equal. An int 0 on a missing key counts, since the key comes
// into being, and `delete_all` counts once however many keys it removes.
TEST(SaveStore, RewritingTheHeldValueIsNoChange) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    std::function<void(SaveStore&)> first, second;
    std::size_t pending;  // after `second`, with `first` committed
  };
  const Case cases[] = {
      {"same int", [](SaveStore& s) { s.set_int("k", 5); }, [](SaveStore& s) { s.set_int("k", 5); }, 0},
      {"other int", [](SaveStore& s) { s.set_int("k", 5); }, [](SaveStore& s) { s.set_int("k", 6); }, 1},
      {"same float", [](SaveStore& s) { s.set_float("k", 0.1f); }, [](SaveStore& s) { s.set_float("k", 0.1f); }, 0},
      {"same NaN", [=](SaveStore& s) { s.set_float("k", nan); }, [=](SaveStore& s) { s.set_float("k", nan); }, 0},
      {"0.0 to -0.0", [](SaveStore& s) { s.set_float("k", 0.0f); }, [](SaveStore& s) { s.set_float("k", -0.0f); }, 1},
      {"same string", [](SaveStore& s) { s.set_string("k", "Buy"); }, [](SaveStore& s) { s.set_string("k", "Buy"); }, 0},
      {"int 1 to float 1", [](SaveStore& s) { s.set_int("k", 1); }, [](SaveStore& s) { s.set_float("k", 1.0f); }, 1},
      {"int 0 on missing key", [](SaveStore&) {}, [](SaveStore& s) { s.set_int("k", 0); }, 1},
      {"delete missing key", [](SaveStore&) {}, [](SaveStore& s) { s.delete_key("k"); }, 0},
      {"delete_all on empty", [](SaveStore&) {}, [](SaveStore& s) { s.delete_all(); }, 0},
      {"delete_all", [](SaveStore& s) { s.set_int("a", 1); s.set_int("b", 1); }, [](SaveStore& s) { s.delete_all(); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto store = SaveStore::in_memory();
    c.first(*store);
    store->commit();
    // Stops the case if the commit left something pending, as the count after `second` would then
    // mean nothing.
    ASSERT_EQ(store->pending_changes(), 0u);
    c.second(*store);
    EXPECT_EQ(store->pending_changes(), c.pending);
    store->flush();
    // A flush is remembered only when there is something to commit, so a game that flushes after
    // rewriting held values costs no extra commit.
    EXPECT_EQ(store->flush_requested(), c.pending > 0);
  }
}

TEST(SaveStore, FlushOnlyAsksForTheFrameEndCommit) {
  auto store = SaveStore::in_memory();
  store->flush();
  EXPECT_FALSE(store->flush_requested()) << "nothing pending: flush does nothing";
  store->set_int("Coins", 10);
  // Repeated flushes in one frame fold into a single request, and the change stays pending until
  // `commit` runs.
  for (int i = 0; i < 100; ++i) store->flush();
  EXPECT_TRUE(store->flush_requested());
  EXPECT_EQ(store->pending_changes(), 1u) << "flush must not commit by itself";
  store->commit();
  EXPECT_FALSE(store->flush_requested());
  EXPECT_EQ(store->pending_changes(), 0u);
  EXPECT_EQ(store->get_int("Coins"), 10);
}

TEST(SaveStore, InMemoryStoreHasNoFile) {
  auto store = SaveStore::in_memory();
  EXPECT_FALSE(store->persistent());
  EXPECT_TRUE(store->file().empty());
}

// Values at the edges of each type, with keys that would break string-built SQL.
struct Sample {
  // Also used as the trace label, so each key must be unique; the reopen tests compare the number
  // of keys with the number of samples.
  std::string key;
  StoreValue value;
};

std::vector<Sample> edge_samples() {
  std::string all_bytes;
  // Starts at 1 because the zero byte has its own sample below. The run of bytes is not valid
  // UTF-8, so strings must be kept as raw bytes.
  for (int c = 1; c < 256; ++c) all_bytes.push_back(static_cast<char>(c));
  // Samples with a zero byte pass their length, 3 for "a\0b" and 7 for "key\0nul"; built from the
  // bare literal they would end at the zero and test nothing.
  return {
      {"int min", std::numeric_limits<int>::min()},
      {"int max", std::numeric_limits<int>::max()},
      {"int zero", 0},
      {"float tenth", 0.1f},
      {"float -0", -0.0f},
      {"float max", std::numeric_limits<float>::max()},
      {"float denormal", std::numeric_limits<float>::denorm_min()},
      {"float inf", std::numeric_limits<float>::infinity()},
      {"float -inf", -std::numeric_limits<float>::infinity()},
      {"float NaN", std::numeric_limits<float>::quiet_NaN()},
      {"string empty", std::string()},
      {"string quotes", std::string("it's \"quoted\"; DROP TABLE store; --")},
      {"string unicode", std::string("Händler 日本 🚗")},
      {"string bytes 1-255", all_bytes},
      {"string embedded NUL", std::string("a\0b", 3)},
      {"string long", std::string(200000, 'x')},
      {"'); DELETE FROM store; --", 1},
      {std::string("key\0nul", 7), 2},
      {"ключ 🚗", 3},
  };
}

// The type is checked first, since a getter of the wrong type would only return its fallback.
// ASSERT_EQ leaves this helper, not the calling test, so the caller goes on with its next sample.
void expect_same(const StoreValue& expected, const SaveStore& store, const std::string& key) {
  ASSERT_EQ(store.type_of(key), type_of_value(expected));
  if (const int* i = std::get_if<int>(&expected)) {
    EXPECT_EQ(store.get_int(key), *i);
  } else if (const float* f = std::get_if<float>(&expected)) {
    // Compared as bits because NaN never equals itself and -0.0 equals 0.0; a plain comparison
    // would fail the first and miss a lost sign on the second.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store.get_float(key)), std::bit_cast<std::uint32_t>(*f));
  } else {
    EXPECT_EQ(store.get_string(key), std::get<std::string>(expected));
  }
}

void write_sample(SaveStore& store, const Sample& s) {
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        // `if constexpr` drops the branches that do not fit T; with a plain `if` each setter would
        // have to compile for every alternative, and `set_int` with a string does not.
        if constexpr (std::is_same_v<T, int>) store.set_int(s.key, v);
        else if constexpr (std::is_same_v<T, float>) store.set_float(s.key, v);
        else store.set_string(s.key, v);
      },
      s.value);
}

TEST(SaveStoreFile, ValuesSurviveReopenExactly) {
  TempDir dir;
  const auto samples = edge_samples();
  {
    // Neither folder exists yet, so opening the store must create both levels.
    SaveStore store(dir.path() / "nested" / "saves");
    ASSERT_TRUE(store.persistent());
    for (const Sample& s : samples) write_sample(store, s);
    for (const Sample& s : samples) {
      SCOPED_TRACE(s.key);
      expect_same(s.value, store, s.key);  // reads see writes before any commit
    }
    store.commit();
  }
  SaveStore reopened(dir.path() / "nested" / "saves");
  EXPECT_EQ(reopened.file(), dir.path() / "nested" / "saves" / "save.db");
  // Catches keys that were cut short, merged or added, which reading the samples back one by one
  // could miss.
  EXPECT_EQ(reopened.keys().size(), samples.size());
  for (const Sample& s : samples) {
    SCOPED_TRACE(s.key);
    expect_same(s.value, reopened, s.key);
  }
}

// A save of the earlier layout is moved to numbered rows at its first opening, in one
// transaction: every value reads as it was, a kill right after keeps them, and the next
// opening finds the new layout and says nothing.
TEST(SaveStoreFile, ASaveOfTheKeyedLayoutIsMovedToRowsKeepingEveryValue) {
  TempDir dir;
  const auto samples = edge_samples();
  std::vector<std::pair<std::string, StoreValue>> rows;
  for (const Sample& s : samples) rows.emplace_back(s.key, s.value);
  store_test::write_keyed_layout_save(dir.path() / "save.db", rows);
  // Makes sure the helper really wrote the earlier layout; otherwise the move would never be
  // exercised and the test would pass for nothing.
  ASSERT_FALSE(store_test::has_row_layout(dir.path() / "save.db"));
  store_test::ErrorLog log;
  {
    SaveStore store(dir.path(), log.sink());
    ASSERT_TRUE(store.persistent());
    // Taken before any change and with the store still open, so it shows what a kill straight
    // after the move would leave on disk.
    const store_test::CrashCopy killed(store);
    // The cast gives both list elements the same pointer type, which the braced list needs to be
    // deduced.
    for (const SaveStore* seen : {static_cast<const SaveStore*>(&store), &killed.store()}) {
      EXPECT_EQ(seen->keys().size(), samples.size());
      for (const Sample& s : samples) {
        SCOPED_TRACE(s.key);
        expect_same(s.value, *seen, s.key);
      }
    }
    // Changes one moved row, adds one and deletes one, to show the new layout can be written to as
    // well as read. No commit is called; the destructor does it at the end of the block.
    store.set_int("int zero", 7);
    store.set_int("added", 8);
    store.delete_key("string long");
  }
  EXPECT_TRUE(log.messages.empty()) << log.joined();
  EXPECT_TRUE(store_test::has_row_layout(dir.path() / "save.db"));
  SaveStore reopened(dir.path(), log.sink());
  EXPECT_TRUE(log.messages.empty()) << log.joined();
  EXPECT_EQ(reopened.get_int("int zero"), 7);
  EXPECT_EQ(reopened.get_int("added"), 8);
  EXPECT_FALSE(reopened.has_key("string long"));
  for (const Sample& s : samples) {
    SCOPED_TRACE(s.key);
    // These two were changed or deleted above; all other samples must still hold their first
    // values.
    if (s.key != "int zero" && s.key != "string long") expect_same(s.value, reopened, s.key);
  }
}

TEST(SaveStoreFile, ChangesAndDeletionsPersistAfterCommit) {
  struct Case {
    const char* name;
    std::function<void(SaveStore&)> change;
    // Listed in sorted order, because `keys()` returns them sorted and the comparison is exact.
    std::vector<std::string> keys_after;
  };
  // The order of calls within one commit matters. In "delete_all, write, delete", "a" is wiped,
  // written anew and deleted again, so neither its old row nor the new value may survive, and "d"
  // alone is left.
  const Case cases[] = {
      {"delete one", [](SaveStore& s) { s.delete_key("b"); }, {"a", "c"}},
      {"delete then rewrite", [](SaveStore& s) { s.delete_key("b"); s.set_int("b", 9); }, {"a", "b", "c"}},
      {"delete_all", [](SaveStore& s) { s.delete_all(); }, {}},
      {"delete_all then write", [](SaveStore& s) { s.delete_all(); s.set_int("d", 4); }, {"d"}},
      {"delete_all, write, delete",
       [](SaveStore& s) { s.delete_all(); s.set_int("a", 5); s.set_int("d", 4); s.delete_key("a"); }, {"d"}},
      {"retype", [](SaveStore& s) { s.set_string("a", "Buy"); }, {"a", "b", "c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    {
      SaveStore store(dir.path());
      store.set_int("a", 1);
      store.set_float("b", 2.0f);
      store.set_string("c", "three");
      store.commit();
    }
    {
      // A new store, so the change works on rows loaded from the file rather than on values still
      // in the first store's memory.
      SaveStore store(dir.path());
      c.change(store);
      store.commit();
    }
    SaveStore reopened(dir.path());
    EXPECT_EQ(reopened.keys(), c.keys_after);
  }
}

// The temporary store dies at the end of its statement without a commit having been called, so the
// value can only have reached the file through the destructor.
TEST(SaveStoreFile, DestructorCommitsWhatIsPending) {
  TempDir dir;
  { SaveStore(dir.path()).set_int("Coins", 5000000); }
  EXPECT_EQ(SaveStore(dir.path()).get_int("Coins"), 5000000);
}

TEST(SaveStoreFile, ManyKeysRoundTripSorted) {
  TempDir dir;
  std::vector<std::string> expected;
  {
    SaveStore store(dir.path());
    for (int i = 0; i < 5000; ++i) {
      const std::string key = "car" + std::to_string(i) + "positionx";
      // Multiples of 0.25 in this range are exact in a float, so the value read back can be
      // compared for equality: key 4321 holds 1080.25.
      store.set_float(key, i * 0.25f);
      expected.push_back(key);
    }
    store.commit();
  }
  // Text order is not the order of insertion: "car10positionx" comes before "car1positionx", since
  // '0' sorts before 'p'.
  std::sort(expected.begin(), expected.end());
  SaveStore reopened(dir.path());
  EXPECT_EQ(reopened.keys(), expected);
  EXPECT_EQ(reopened.get_float("car4321positionx"), 4321 * 0.25f);
}

// Each type has statements of its own; a commit with the types interleaved, more of each
// than one batch holds, and keys changing type keeps every value under its own type.
TEST(SaveStoreFile, AMixedCommitKeepsEveryValueWithItsType) {
  TempDir dir;
  constexpr int kKeys = 3 * 73;  // 64 + 8 + 1 rows of each type
  auto key = [](int i) { return "key" + std::to_string(i); };
  // The type is (i + shift) % 3, so a shift of 1 moves a key to the next type: key0 goes from int
  // to float, and key2 from string to int.
  auto write = [&](SaveStore& store, int i, int shift) {
    switch ((i + shift) % 3) {
      case 0: store.set_int(key(i), i); break;
      case 1: store.set_float(key(i), i * 0.5f); break;
      default: store.set_string(key(i), "text " + std::to_string(i)); break;
    }
  };
  // The fallbacks of -1 matter for key0, whose value is 0 under either number type: with the
  // default fallback a missing key0 would look right.
  auto expect_written = [&](const SaveStore& store, int i, int shift) {
    SCOPED_TRACE(key(i));
    switch ((i + shift) % 3) {
      case 0: EXPECT_EQ(store.get_int(key(i), -1), i); break;
      case 1: EXPECT_EQ(store.get_float(key(i), -1.0f), i * 0.5f); break;
      default: EXPECT_EQ(store.get_string(key(i)), "text " + std::to_string(i)); break;
    }
  };
  {
    SaveStore store(dir.path());
    for (int i = 0; i < kKeys; ++i) write(store, i, 0);
    // The first values must be stored before the second pass, so that retyping replaces rows
    // already in the file; the destructor commits that pass.
    store.commit();
    for (int i = 0; i < kKeys; i += 2) write(store, i, 1);  // every other key changes type
  }
  SaveStore reopened(dir.path());
  ASSERT_EQ(reopened.keys().size(), static_cast<std::size_t>(kKeys));
  // Even keys were written again with shift 1, odd ones keep shift 0.
  for (int i = 0; i < kKeys; ++i) expect_written(reopened, i, i % 2 == 0 ? 1 : 0);
}

TEST(SaveStoreFile, UsesWriteAheadLog) {
  TempDir dir;
  std::filesystem::path file;
  {
    SaveStore store(dir.path());
    store.set_int("Coins", 1);
    store.commit();
    file = store.file();
    // Checked while the store is open, because SQLite normally removes the log when the last
    // connection closes.
    EXPECT_TRUE(std::filesystem::exists(file.string() + "-wal")) << "commits go to the log first";
  }
  sqlite3* db = nullptr;
  // Opened with plain SQLite after the store has closed: write-ahead mode is recorded in the
  // database file itself, so a fresh connection reports it.
  ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
  sqlite3_finalize(stmt);
  sqlite3_close(db);
}

}  // namespace
}  // namespace dealership

namespace dealership {
namespace {

// The running game holds its save for the whole session, so a second copy of the
// game on the same save folder cannot write over it: it plays from memory and says so.
TEST(SaveStoreFile, ASecondGameOnTheSameSaveIsKeptOut) {
  TempDir dir;
  store_test::ErrorLog log;
  {
    SaveStore first(dir.path());
    first.set_int("Coins", 1);
    first.commit();
    {
      // Opened while `first` still holds the save. It must not even show the other game's keys,
      // which is why its list is empty although "Coins" is committed.
      SaveStore second(dir.path(), log.sink());
      EXPECT_FALSE(second.persistent());
      EXPECT_EQ(second.status().mode, StoreMode::Locked);
      EXPECT_TRUE(second.keys().empty());
      ASSERT_EQ(log.messages.size(), 1u) << log.joined();
      EXPECT_NE(log.messages[0].find(first.file().string()), std::string::npos);
      // The player is told why the game is blank (the menu shows this notice).
      EXPECT_NE(player_notice(second.status()).find("Another copy of the game"), std::string::npos);
      // Goes to memory alone; had it reached the file, the last store would read 99 instead of 1.
      second.set_int("Coins", 99);
      second.commit();
    }
    // The first game must still be able to save after the second has come and gone.
    first.set_int("DayCount", 2);
    first.commit();
    EXPECT_EQ(first.pending_changes(), 0u);
  }
  SaveStore after(dir.path(), log.sink());
  EXPECT_EQ(after.get_int("Coins"), 1) << "the other game's save is untouched";
  EXPECT_EQ(after.get_int("DayCount"), 2);
  // A save held by another game is not a damaged one, so it must not have been moved aside.
  EXPECT_FALSE(after.status().moved_aside.has_value());
}

}  // namespace
}  // namespace dealership
