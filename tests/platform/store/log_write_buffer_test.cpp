// The save's log written a commit at a time: whatever the commit's size or where in the
// log it lands, it is in the files when commit() returns, as a kill would leave them.
#include "platform/store/log_write_buffer.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/store/save_store.h"
#include "platform/store/store_test_support.h"

namespace dealership {
namespace {

using store_test::CrashCopy;
using store_test::TempDir;

std::string long_text(int i) { return std::string(300, static_cast<char>('a' + i % 26)) + std::to_string(i); }

TEST(SaveStoreLogWrites, CommitsOfAnySizeAndAfterTheLogRestartsAreInTheFilesOnReturn) {
  ASSERT_NE(log_write_buffer_vfs(), nullptr);
  TempDir dir;
  SaveStore store(dir.path());
  // About 700 KiB of log, more than the layer gathers before writing.
  constexpr int kKeys = 2000;
  for (int i = 0; i < kKeys; ++i) store.set_string("text" + std::to_string(i), long_text(i));
  store.commit();
  {
    CrashCopy crash(store);
    ASSERT_EQ(crash.store().keys().size(), static_cast<std::size_t>(kKeys));
    for (const int i : {0, 999, kKeys - 1}) EXPECT_EQ(crash.store().get_string("text" + std::to_string(i)), long_text(i));
  }
  // Emptied by the checkpoint, the log is written again from its start.
  store.checkpoint();
  for (int frame = 1; frame <= 3; ++frame) {
    SCOPED_TRACE(frame);
    store.set_int("TimeSave", frame);
    store.set_string("text7", "frame " + std::to_string(frame));
    store.commit();
    CrashCopy crash(store);
    EXPECT_EQ(crash.store().get_int("TimeSave"), frame);
    EXPECT_EQ(crash.store().get_string("text7"), "frame " + std::to_string(frame));
  }
}

}  // namespace
}  // namespace dealership
