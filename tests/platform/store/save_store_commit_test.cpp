// When changes reach the file: flushed frames at their end, everything else at most one
// commit interval of real time later, and everything at quit, pause, load and checkpoint;
// how long the write-ahead log grows between its moves into the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/scene/world.h"
#include "platform/store/save_database.h"
#include "platform/store/save_store.h"
#include "platform/store/store_test_support.h"

namespace dealership {
namespace {

using namespace std::chrono_literals;
using store_test::CrashCopy;
using store_test::StepClock;
using store_test::TempDir;

// 10 ms frames rewriting a clock value nobody flushes: a crash at any frame keeps a value
// at most one interval old, yet only every fifth frame commits.
TEST(SaveStoreCommitPolicy, AnUnflushedChangeReachesTheFileWithinTheIntervalNotEveryFrame) {
  TempDir dir;
  StepClock clock;
  SaveStore store(dir.path());
  store.set_real_clock(clock.source());
  constexpr auto kFrame = 10ms;
  int commits = 0;
  for (int frame = 1; frame <= 30; ++frame) {
    SCOPED_TRACE(frame);
    clock.now += kFrame;
    store.set_int("TimeSave", frame);
    store.end_frame();
    if (store.pending_changes() == 0) ++commits;
    const int kept = CrashCopy(store).store().get_int("TimeSave");
    EXPECT_GE(kept * kFrame, frame * kFrame - SaveStore::kCommitInterval);
    EXPECT_LE(kept, frame);
  }
  EXPECT_EQ(commits, 30 * kFrame / SaveStore::kCommitInterval);
}

// Everything but the plain frame end writes what is pending, with real time standing
// still so the interval never passes.
TEST(SaveStoreCommitPolicy, FlushedFramesQuitPauseLoadsAndCheckpointsCommitEverything) {
  struct Case {
    const char* what;
    std::function<void(World&)> act;
    bool on_disk;
  };
  const Case cases[] = {
      {"a frame end", [](World& w) { w.tick(); }, false},
      {"a flushed frame", [](World& w) { w.store().flush(); w.tick(); }, true},
      {"a scene load", [](World& w) { w.load_scene("Empty"); w.tick(); }, true},
      {"pause", [](World& w) { w.send_pause(true); }, true},
      {"quit", [](World& w) { w.send_quit(); }, true},
      {"checkpoint", [](World& w) { w.store().checkpoint(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    StepClock clock;
    World world(WorldConfig{.save_dir = dir.path(), .echo_log = false});
    world.register_scene("Empty", [](World&) {});
    world.store().set_real_clock(clock.source());
    world.store().set_int("Coins", 900);
    world.store().set_float("TimeSave", 0.25f);
    c.act(world);
    const CrashCopy crash(world.store());
    EXPECT_EQ(crash.store().has_key("Coins"), c.on_disk);
    EXPECT_EQ(crash.store().has_key("TimeSave"), c.on_disk) << "a commit writes all that is pending";
  }
}

// Commits of about ten log pages each: the log is moved into the file every hundred or so
// without the commits growing it past one round, and the file reopens with the last one.
TEST(SaveStoreLog, StaysWithinOneRoundOverManyCommitsAndTheFileKeepsTheLast) {
  TempDir dir;
  const std::filesystem::path log_file = dir.path() / "save.db-wal";
  constexpr std::uintmax_t kLogBound = (SaveDatabase::kCheckpointPages + 32) * (4096 + 24) + 32;
  constexpr int kFrames = 450;
  auto text = [](int key, int frame) { return std::string(1200, 'a' + key % 26) + std::to_string(frame); };
  std::uintmax_t longest_log = 0;
  {
    SaveStore store(dir.path());
    for (int frame = 1; frame <= kFrames; ++frame) {
      for (int key = 0; key < 32; ++key) store.set_string("page" + std::to_string(key), text(key, frame));
      store.flush();
      store.end_frame();
      longest_log = std::max(longest_log, std::filesystem::file_size(log_file));
    }
  }
  EXPECT_LE(longest_log, kLogBound);
  EXPECT_GT(longest_log, kLogBound / 2) << "the log should have filled a round at least once";
  const SaveStore reopened(dir.path());
  for (int key = 0; key < 32; ++key) EXPECT_EQ(reopened.get_string("page" + std::to_string(key)), text(key, kFrames));
}

}  // namespace
}  // namespace dealership
