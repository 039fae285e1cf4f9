// SQLite's allocator: sizes a block may be given, and a save's steady commits served
// from freed blocks alone.
#include "platform/store/sqlite_memory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/store/save_store.h"
#include "platform/store/store_test_support.h"

namespace dealership {
namespace {

using store_test::TempDir;

// A freed block goes back to the class of its usable size, so that size must round to
// itself; and no request may get less than it asked for, nor much more.
TEST(SqliteMemory, EverySizeRoundsUpWithinAQuarterToASizeOfItsOwn) {
  for (std::size_t bytes = 1; bytes <= 70'000; ++bytes) {
    const std::size_t rounded = sqlite_memory_detail::rounded_size(bytes);
    ASSERT_GE(rounded, bytes);
    ASSERT_LE(rounded, bytes + bytes / 4 + 16) << bytes;
    ASSERT_EQ(sqlite_memory_detail::rounded_size(rounded), rounded) << bytes;
  }
}

// Every statement run frees its cursor and record buffers and asks for them again: once
// each size of commit has run, more of them take nothing from the C library.
TEST(SqliteMemory, SteadyCommitsTakeNoMemoryFromTheLibrary) {
  ASSERT_TRUE(sqlite_memory_installed());
  TempDir dir;
  SaveStore store(dir.path());
  std::vector<std::string> keys;
  for (int i = 0; i < 1000; ++i) keys.push_back("car" + std::to_string(i) + "carBuyPrise");
  for (const std::string& key : keys) store.set_int(key, 0);
  store.commit();
  int value = 0;
  auto frames = [&](int count) {
    for (int frame = 0; frame < count; ++frame) {
      for (const int changed : {1, 10, 200}) {
        for (int i = 0; i < changed; ++i) {
          ++value;
          store.set_int(keys[static_cast<std::size_t>(value * 7 + i * 5) % keys.size()], value);
        }
        store.commit();
      }
    }
  };
  frames(3);
  const SqliteMemoryCounts warm = sqlite_memory_counts();
  frames(30);
  const SqliteMemoryCounts after = sqlite_memory_counts();
  EXPECT_EQ(after.from_library, warm.from_library);
  EXPECT_GT(after.from_cache, warm.from_cache);
}

}  // namespace
}  // namespace dealership
