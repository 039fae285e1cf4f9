// kill -9 in the middle of play: at most the last frame is lost, never a flushed trade;
// the file opens.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/save_database.h"
#include "platform/store/save_store.h"
#include "platform/store/store_test_support.h"

extern char** environ;

namespace dealership {
namespace {

using store_test::ErrorLog;
using store_test::TempDir;

// The crash child, with its stdout on a pipe that we read line by line.
class Child {
 public:
  Child(const std::filesystem::path& dir, const char* mode) {
    int fds[2];
    if (pipe(fds) != 0) ADD_FAILURE() << "pipe failed";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    const std::string tool = DEALERSHIP_TEST_TOOLS_DIR "/store_crash_child";
    const std::string dir_arg = dir.string();
    std::vector<char*> argv = {const_cast<char*>(tool.c_str()), const_cast<char*>(dir_arg.c_str()),
                               const_cast<char*>(mode), nullptr};
    if (posix_spawn(&pid_, tool.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
      ADD_FAILURE() << "cannot start " << tool;
      pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    out_ = fdopen(fds[0], "r");
  }
  ~Child() {
    kill_now();
    if (out_) fclose(out_);
  }

  // The next line without its newline; empty at end of output.
  std::string read_line() {
    std::string line;
    for (int c; (c = std::fgetc(out_)) != EOF && c != '\n';) line.push_back(static_cast<char>(c));
    return line;
  }

  // SIGKILL, then everything it printed before dying.
  std::vector<std::string> kill_now() {
    std::vector<std::string> rest;
    if (pid_ <= 0) return rest;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    for (std::string line; !(line = read_line()).empty();) rest.push_back(line);
    return rest;
  }

 private:
  pid_t pid_ = -1;
  FILE* out_ = nullptr;
};

// Plays the child's frames on `dir` until it has printed `lines` more, kills it and
// returns the last frame it printed.
int play_and_kill(const std::filesystem::path& dir, const char* mode, int lines) {
  int last_printed = 0;
  Child child(dir, mode);
  for (int i = 0; i < lines; ++i) {
    const std::string line = child.read_line();
    if (line.empty()) {
      ADD_FAILURE() << "child stopped early";
      break;
    }
    last_printed = std::stoi(line);
  }
  for (const std::string& line : child.kill_now()) last_printed = std::stoi(line);
  return last_printed;
}

// The frame a start after the kill finds: the last one printed, or the next (committed
// before it was printed), with its copy: one frame's keys land together or not at all.
int expect_kept_frame(const SaveStore& store, int last_printed) {
  const int frame = store.get_int("frame");
  EXPECT_GE(frame, last_printed);
  EXPECT_LE(frame, last_printed + 1);
  EXPECT_EQ(store.get_int("frame_copy"), frame);
  return frame;
}

TEST(SaveStoreCrash, KillLosesAtMostTheLastFrame) {
  TempDir dir;
  int last_printed = 0;
  // Different kill points each round; each round goes on from the saved frame.
  for (int lines_before_kill : {3, 20, 57}) {
    SCOPED_TRACE(lines_before_kill);
    last_printed = play_and_kill(dir.path(), "frames", lines_before_kill);

    ErrorLog log;
    SaveStore store(dir.path(), log.sink());
    ASSERT_TRUE(store.persistent()) << log.joined();
    EXPECT_TRUE(log.messages.empty()) << log.joined();
    const int frame = expect_kept_frame(store, last_printed);
    EXPECT_EQ(store.get_string("frame_text"), "frame " + std::to_string(frame));
    EXPECT_EQ(store.get_float("filler199"), static_cast<float>(frame) + 199 * 0.5f);
    last_printed = frame;
  }
}

// Frames of about ten log pages each, so the log is moved into the file every hundred
// frames or so, off the committing thread: kills land before, during and after those
// moves, and each keeps every frame committed before it, whole; the log never grows past
// one round.
TEST(SaveStoreCrash, KillsWhileTheLogIsMovedIntoTheFileLoseNothing) {
  TempDir dir;
  const std::filesystem::path log_file = dir.path() / "save.db-wal";
  constexpr std::uintmax_t kLogBound = (SaveDatabase::kCheckpointPages + 32) * (4096 + 24) + 32;
  for (int lines_before_kill : {150, 95, 260}) {
    SCOPED_TRACE(lines_before_kill);
    const int last_printed = play_and_kill(dir.path(), "pages", lines_before_kill);
    EXPECT_LE(std::filesystem::file_size(log_file), kLogBound);

    ErrorLog log;
    SaveStore store(dir.path(), log.sink());
    ASSERT_TRUE(store.persistent()) << log.joined();
    EXPECT_TRUE(log.messages.empty()) << log.joined();
    const int frame = expect_kept_frame(store, last_printed);
    EXPECT_EQ(store.get_string("page31"), std::string(1200, 'f') + std::to_string(frame));
  }
}

TEST(SaveStoreCrash, UncommittedWriteIsLostCommittedOneKept) {
  TempDir dir;
  {
    Child child(dir.path(), "uncommitted");
    ASSERT_EQ(child.read_line(), "committed");
    ASSERT_EQ(child.read_line(), "written");
    child.kill_now();
  }
  SaveStore store(dir.path());
  EXPECT_EQ(store.get_int("committed"), 1);
  EXPECT_FALSE(store.has_key("uncommitted"));
}

// The sale's frame flushes (its coins do), so a kill the moment it is over keeps the sale
// whole, though the frames around it commit only every interval.
TEST(SaveStoreCrash, AKillRightAfterAFlushedTradeKeepsTheTrade) {
  TempDir dir;
  {
    SaveStore before(dir.path());
    before.set_int("Coins", 1000);
    before.set_string("VantorSableBuy", "Buy");
    before.set_int("VantorSableOnSale", 1);
  }
  {
    Child child(dir.path(), "trade");
    ASSERT_EQ(child.read_line(), "traded");
    child.kill_now();
  }
  SaveStore store(dir.path());
  EXPECT_EQ(store.get_int("Coins"), 9800);
  EXPECT_FALSE(store.has_key("VantorSableBuy"));
  EXPECT_EQ(store.get_int("VantorSableOnSale"), 0);
  EXPECT_GE(store.get_float("TimeSave"), 10.0f) << "committed with the trade's frame";
}

}  // namespace
}  // namespace dealership
