// The built game as a real child process: exit codes, options and the save folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "fixtures/game_process.h"
#include "platform/store/save_store.h"
#include "platform/store/store_test_support.h"

namespace dealership {
namespace {

using store_test::read_bytes;
using store_test::TempDir;
using store_test::write_bytes;
using ::testing::HasSubstr;
using fixtures::GameRun;
using fixtures::quoted;
using fixtures::run_game;

// Each test gets its own fixture and so its own temporary folder: a save can't leak from one test
// to the next, while several runs inside one test share it.
struct GameBinaryTest : ::testing::Test {
  TempDir dir;
  // The fixed seed and clock let tests compare output to the letter. The save folder is the same
  // on each call, so a later run opens what an earlier one left.
  std::string headless() const {
    return "--headless --seed 3 --clock 2026-05-01T12:00:00 --save-dir " + quoted((dir.path() / "save").string());
  }
};

TEST_F(GameBinaryTest, ExitCodesTellAPassingScriptFromAFailingOne) {
  struct Case {
    std::string script;
    int exit_code;
    std::string out;
  };
  const Case cases[] = {
      // The game opens on the splash scene.
      {"scene\nexpect scene == Splash\nclock\n", 0, "Splash\nok\n2026-05-01T12:00:00\n"},
      {"expect scene == Garage\nscene\n", 1, "FAIL line 1: expected Garage got Splash\nSplash\n"},
      {"# a comment\nfly away\nscene\n", 1, "error: line 2: unknown command 'fly'\nSplash\n"},
      {"quit\nfly away\n", 0, "ok\n"},
  };
  for (const Case& c : cases) {
    const GameRun run = run_game(dir, headless() + " --script -", c.script);
    EXPECT_EQ(run.exit_code, c.exit_code) << c.script << run.err;
    EXPECT_EQ(run.out, c.out) << c.script;
  }
}

TEST_F(GameBinaryTest, ProgressOutlivesTheProcessInTheSaveFolder) {
  EXPECT_EQ(run_game(dir, headless(), "store-set coins int 250\nquit\n").exit_code, 0);
  // A second process on the same folder: the 250 can only come from what the first one saved.
  const GameRun again = run_game(dir, headless(), "store coins\n");
  EXPECT_EQ(again.out, "int:250\n");
  const std::string script = dir.path() / "play.txt";
  // 86400 seconds are one day, so the clock goes from noon on 1 May, where the option starts it,
  // to noon on 2 May.
  write_bytes(script, "store coins\nclock +86400\nclock\n");
  const GameRun from_file = run_game(dir, headless() + " --script " + quoted(script));
  EXPECT_EQ(from_file.out, "int:250\nok\n2026-05-02T12:00:00\n") << from_file.err;
}

// However a run ends, its save is committed and checkpointed into the file before the
// process goes: the save file alone, copied away, holds the last change.
TEST_F(GameBinaryTest, EveryEndLeavesTheWholeSaveInItsFile) {
  struct Case {
    std::string script;
    int exit_code;
  };
  const Case cases[] = {
      {"store-set coins int 250\nquit\n", 0},
      {"store-set coins int 250\n", 0},                                 // the script just ends
      {"store-set coins int 250\nexpect scene == Garage\n", 1},        // after a failure
      {"load Town\nstore-set coins int 250\nframes 3\n", 0},          // in the town, mid-play
  };
  for (const Case& c : cases) {
    // A folder for each case, so that the 250 saved by one case can't make the next one pass. This
    // is also why the arguments are spelled out here: headless() points at the fixture's shared
    // folder.
    TempDir run_dir;
    const std::filesystem::path save = run_dir.path() / "save";
    const GameRun run =
        run_game(run_dir, "--headless --seed 3 --clock 2026-05-01T12:00:00 --save-dir " + quoted(save.string()), c.script);
    EXPECT_EQ(run.exit_code, c.exit_code) << c.script << run.err;
    TempDir copy;
    // Only the database file is copied, so a change still held in a file beside it would be
    // missing from the copy. The read below would then give its default of -1 instead of 250.
    std::filesystem::copy_file(save / "save.db", copy.path() / "save.db");
    SaveStore alone(copy.path());
    EXPECT_EQ(alone.get_int("coins", -1), 250) << c.script;
  }
}

// The two outputs are compared with each other, not with a fixed text, so the scene may change
// without breaking this. The second run starts on the save folder the first one used, so what that
// run left there must not show in the output either.
TEST_F(GameBinaryTest, TheSameScriptPrintsTheSameBytes) {
  const std::string script = "frames 90\nclock\nevents\nlog\ntree\nbuttons\nseconds 2\nclock\n";
  const GameRun first = run_game(dir, headless(), script);
  EXPECT_EQ(first.exit_code, 0) << first.err;
  EXPECT_EQ(first.out, run_game(dir, headless(), script).out);
}

// Exit code 2 keeps a game that could not start apart from a script that failed, which gives 1.
TEST_F(GameBinaryTest, OptionMistakesAndMissingDisplayExitWithTwo) {
  const std::string save = " --save-dir " + quoted((dir.path() / "save").string());
  struct Case {
    std::string args;
    std::string env;
    std::string message;
  };
  // 30 February does not exist, while 1 May 2262 is a real date that is refused for its range, so
  // the two clock cases expect different messages. The last case leaves out --headless and expects
  // the message to name that option.
  const Case cases[] = {
      {"--headless --bogus" + save, "", "--bogus"},
      {"--headless --clock 2026-02-30T00:00:00" + save, "", "not a local time"},
      {"--headless --clock 2262-05-01T00:00:00" + save, "", "'2262-05-01T00:00:00' is beyond the clock's range"},
      {"--headless --ads sometimes" + save, "", "--ads"},
      {"--headless --scene Moon" + save, "", "no scene named \"Moon\""},
      {"--headless --script " + quoted((dir.path() / "missing.txt").string()) + save, "", "cannot read the script"},
      // No window can open here: either this build has none or there is no display.
      {save, "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=none", "--headless"},
  };
  for (const Case& c : cases) {
    const GameRun run = run_game(dir, c.args, "", c.env);
    EXPECT_EQ(run.exit_code, 2) << c.args << "\n" << run.err;
    EXPECT_THAT(run.err, HasSubstr(c.message)) << c.args;
  }
}

TEST_F(GameBinaryTest, HelpListsEveryOption) {
  const GameRun run = run_game(dir, "--help");
  EXPECT_EQ(run.exit_code, 0);
  // The list is kept by hand: a new option is checked only once it is added here.
  for (const char* option : {"--headless", "--script", "--save-dir", "--seed", "--clock", "--scene", "--assets",
                             "--allow-set", "--ads", "--width", "--height", "--fullscreen", "--screenshot"}) {
    EXPECT_THAT(run.out, HasSubstr(option));
  }
}

}  // namespace
}  // namespace dealership
