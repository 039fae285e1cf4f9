/*
 * Feeds protocol lines to an automation rig around a small shop scene and compares the printed
 * text, byte for byte in most cases. Two helpers carry the bulk of it: one plays a table of lines
 * with their exact output, the other checks that bad lines give a single numbered error. The rig
 * keeps its world between lines, so the order within a table matters and later rows build on
 * earlier ones. Where a query would itself change what is measured, the tests read the world
 * directly; whole scripts go through a stream to show how a run ends.
 */
#include "platform/automation/automation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/automation/automation_test_scene.h"

namespace dealership {
namespace {

using automation_test::ProtocolRig;
using automation_test::ShopController;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The output is compared whole, including its line ends; an empty string means the line prints
// nothing.
struct Exchange {
  std::string line;
  std::string output;   // "{N}" stands for the line's number
};

std::string with_line_number(std::string text, int line) {
  for (auto at = text.find("{N}"); at != std::string::npos; at = text.find("{N}")) {
    text.replace(at, 3, std::to_string(line));
  }
  return text;
}

void play(ProtocolRig& rig, const std::vector<Exchange>& exchanges) {
  for (const Exchange& e : exchanges) {
    // Taken before the run, since running the line moves the count on. This keeps the expected
    // number right when several tables are played on one rig.
    const int line = rig.automation.line_number() + 1;
    EXPECT_EQ(rig.run(e.line), with_line_number(e.output, line)) << "line " << line << ": " << e.line;
  }
}

// Each line prints one error line, with its number, that gives the reason.
void expect_refused(ProtocolRig& rig, const std::vector<std::pair<std::string, std::string>>& cases) {
  // The cases share one rig, so a line that was refused must also leave the next one able to run.
  for (const auto& [line, reason] : cases) {
    const int number = rig.automation.line_number() + 1;
    const std::string out = rig.run(line);
    EXPECT_THAT(out, StartsWith("error: line " + std::to_string(number) + ": ")) << line;
    // Only a part of the reason has to match, so a case can give the telling words and leave out
    // the rest of the message.
    EXPECT_THAT(out, HasSubstr(reason)) << line;
    // The first line end has to be the last character, which rules out a second line of output.
    EXPECT_EQ(out.find('\n'), out.size() - 1) << "one line: " << line;
  }
}

// The list of buttons leaves out Locked and Hidden, which a player could not press, and tells rows
// of the same name apart by an index: the second is Row[1].
TEST(AutomationTest, WidgetsAreWorkedAndReadAsAPlayerSeesThem) {
  ProtocolRig rig;
  // Holding Buy down and letting it go is not a press, so the coins stay at 1. The slider turns
  // 42.6 into 43 and the game is offered that same value. The name field keeps the first eight
  // characters, "Autohaus", of what was typed.
  play(rig, {
      {"# comments and blank lines print nothing", ""},
      {"   ", ""},
      {"scene", "Shop\n"},
      {"text Label", "Coins: 0\n"},
      {"press Buy", "ok\n"},
      {"text ShopController.label", "Coins: 1\n"},
      {"hold Buy down", "ok\n"},
      {"get Buy:Button.held", "true\n"},
      {"hold Buy up", "ok\n"},
      {"text ShopController.label", "Coins: 1\n"},
      {"buttons", "  Canvas/Shop/Buy\n  Canvas/Rows/Row\n  Canvas/Rows/Row[1]\nend\n"},
      {"text Canvas/Rows/Row[1]/Caption", "second\n"},
      {"text ShopController.rows.1/Caption", "second\n"},
      {"shown Hidden", "false\n"},
      {"shown Canvas/Shop", "true\n"},
      {"interactable Locked", "false\n"},
      {"interactable Buy", "true\n"},
      {"slide Price 42.6", "ok\n"},
      {"value Price", "43\n"},
      {"get ShopController.offered", "43\n"},
      {"toggle Sound on", "ok\n"},
      {"value Sound", "true\n"},
      {"type Name \"Autohaus Berg\"", "ok\n"},
      {"text Name", "Autohaus\n"},
      {"type Name a\\tb", "ok\n"},
      {"text Name", "a\\tb\n"},
      {"fill Bar", "0.25\n"},
      {"tree Canvas/Rows", "  Rows [shown] RectTransform\n"
                           "    Row [shown] RectTransform Button\n"
                           "      Caption [shown] RectTransform Text\n"
                           "    Row [shown] RectTransform Button\n"
                           "      Caption [shown] RectTransform Text\n"
                           "end\n"},
      {"expect text Label == Coins: 1", "ok\n"},
      {"expect value Price == 44", "FAIL line {N}: expected 44 got 43\n"},
  });
  // A failed expectation does not stop the script; it is remembered and shows in the result at the
  // end.
  EXPECT_EQ(rig.automation.finish(), 1) << "the FAIL makes the run fail";
}

// One rig goes through the whole table: Press and Add 5 make 6 presses, and the doubled field
// follows with 12. Reading the events empties them, so the second reading is bare.
TEST(AutomationTest, StateTimeClockAndNoticesAreReachable) {
  ProtocolRig rig;
  // The frame counts add up at 60 a second: 3, then 60 for one second, then 30 for half a real
  // second, 93 in all. That is 1.55 s, and the clock prints whole seconds, so it reads 09:00:01.
  // After frametime 0.5 a single frame lasts half a second. Loading the other scene comes last
  // because the shop's objects are gone after it.
  play(rig, {
      {"call ShopController.Press", "ok\n"},
      {"call Manager:ShopController.Add 5", "ok\n"},
      {"get ShopController.presses", "6\n"},
      {"get ShopController.double_presses", "12\n"},
      {"get ShopController.prices", "10 20 30\n"},
      {"get ShopController.prices.1", "20\n"},
      {"get ShopController.label", "Canvas/Shop/Label\n"},
      {"get Canvas/Shop/Buy:Button.interactable", "true\n"},
      {"events", "  pressed\nend\n"},
      {"events", "end\n"},
      {"log", "  info: pressed 1\nend\n"},
      {"store-set money int 5", "ok\n"},
      {"store money", "int:5\n"},
      {"store-set ratio float 0.5", "ok\n"},
      {"store ratio", "float:0.5\n"},
      {"store-set title string Buy now", "ok\n"},
      {"store title", "string:Buy now\n"},
      {"store-delete money", "ok\n"},
      {"store money", "none\n"},
      {"flush", "ok\n"},
      {"position Car", "1 2 3\n"},
      {"rotation Car", "0 90 0\n"},
      {"place Car 4 0 -2.5 180", "ok\n"},
      {"position Car", "4 0 -2.5\n"},
      {"rotation Car", "0 180 0\n"},
      {"frames 3", "ok\n"},
      {"get ShopController.frames_seen", "3\n"},
      {"seconds 1", "ok\n"},
      {"get ShopController.frames_seen", "63\n"},
      {"realseconds 0.5", "ok\n"},
      {"get ShopController.frames_seen", "93\n"},
      {"clock", "2026-03-01T09:00:01\n"},
      {"clock +3600", "ok\n"},
      {"clock", "2026-03-01T10:00:01\n"},
      {"clock 2026-03-02T08:00:00", "ok\n"},
      {"expect clock == 2026-03-02T08:00:00", "ok\n"},
      {"pause", "ok\n"},
      {"get ShopController.paused", "true\n"},
      {"resume", "ok\n"},
      {"get ShopController.paused", "false\n"},
      {"input throttle down", "ok\n"},
      {"frames 1", "ok\n"},
      {"get ShopController.throttle", "true\n"},
      {"frametime 0.5", "ok\n"},
      {"frames 1", "ok\n"},
      {"get ShopController.last_delta", "0.5\n"},
      {"load Empty", "ok\n"},
      {"scene", "Empty\n"},
      {"tree", "  Nothing [shown]\nend\n"},
  });
  EXPECT_EQ(rig.automation.finish(), 0);
}

// At half speed a game second takes 120 frames of 1/60 s. A real second ignores the scale and adds
// 60, which gives 180.
TEST(AutomationTest, GameSecondsFollowTheTimeScale) {
  ProtocolRig rig;
  rig.world.time().time_scale = 0.5;
  play(rig, {{"seconds 1", "ok\n"}, {"get ShopController.frames_seen", "120\n"}});
  rig.world.time().time_scale = 0;
  // With game time standing still no number of frames would make up a game second, so the command
  // is refused instead of running on.
  play(rig, {{"seconds 1", "error: line {N}: game time is paused (time scale 0): use realseconds\n"},
             {"realseconds 1", "ok\n"},
             {"get ShopController.frames_seen", "180\n"}});
}

// Covers wrong names, wrong widgets, wrong counts of arguments and values that do not parse, on a
// rig without the set-up option. The run carries on after each error.
TEST(AutomationTest, BadLinesAreReportedWithTheirLineAndTheRunGoesOn) {
  ProtocolRig rig;
  // Set, velocity and a time scale with a value are refused here because of the missing option,
  // though their arguments are well formed. An expectation accepts queries alone, so a press or a
  // clock with a value is turned away before it can act.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"dance", "unknown command 'dance'"},
      {"press Nowhere", "no object 'Nowhere' at the root"},
      {"press Canvas/Shop/Nope", "'Canvas/Shop' has no child 'Nope'"},
      {"press Row", "2 objects are named 'Row': use a path"},
      {"press Hidden", "'Hidden' is not shown"},
      {"press Locked", "'Locked' is not interactable"},
      {"press Label", "'Label' has no button"},
      {"press \"Canvas/Shop", "a quote is not closed"},
      {"slide Price lots", "'lots' is not a number"},
      {"slide Price", "usage: slide PATH VALUE"},
      {"toggle Sound maybe", "toggle takes on or off"},
      {"frames -1", "'-1' is not a frame count"},
      {"frames 1.5", "'1.5' is not a frame count"},
      {"seconds -2", "'-2' is negative"},
      {"realseconds 1e30", "more than"},
      {"text ShopController.rows", "ShopController.rows is a list of 2: write ShopController.rows.INDEX"},
      {"text ShopController.rows.5", "index out of range (2 entries)"},
      {"text ShopController.label.0", "ShopController.label is not a list"},
      {"text ShopController.nothing", "ShopController holds no object named 'nothing'"},
      {"text Nobody.label", "no Nobody component in the scene"},
      {"text Car", "'Car' has no text"},
      {"call ShopController.Fly", "ShopController has no operation 'Fly'"},
      {"call ShopController.Add", "Add takes 1 argument(s), got 0"},
      {"call ShopController.Add many", "argument 1 'many' is not valid"},
      {"call Car:ShopController.Add 1", "'Car' has no ShopController component"},
      {"get ShopController.secret", "ShopController has no field 'secret'"},
      {"get ShopController", "names no member"},
      {"get ShopController.prices.9", "'9' is not an index of ShopController.prices (3 entries)"},
      {"set ShopController.presses 3", "set is for test set-up: start with --allow-set"},
      {"velocity Car 1 0 0", "velocity is for test set-up: start with --allow-set"},
      {"timescale 0", "timescale S is for test set-up: start with --allow-set"},
      {"hold Buy up", "'Buy' is not held"},
      {"hold Buy sideways", "hold takes down or up, not 'sideways'"},
      {"hold Locked down", "'Locked' is not interactable"},
      {"store-set k int 1.5", "'1.5' is not an int"},
      {"store-set k double 1", "store-set takes int, float or string, not 'double'"},
      {"clock 2026-02-30T00:00:00", "is not a local time"},
      {"clock +soon", "'+soon' is not a number"},
      {"load Nowhere", "no scene named 'Nowhere'"},
      {"place Car 1 2", "usage: place PATH X Y Z [YAW]"},
      {"input throttle sideways", "input takes down or up"},
      {"expect buttons == x", "'buttons' is not a query"},
      {"expect press Buy == ok", "'press' is not a query"},
      {"expect clock +5 == ok", "expect takes 'clock' without a value"},
      {"expect scene", "usage: expect QUERY == VALUE"},
      {"expect text Nope == x", "no object 'Nope' at the root"},
  };
  expect_refused(rig, cases);
  EXPECT_EQ(rig.run("get ShopController.presses"), "0\n") << "nothing ran twice or half";
  // The two bad store-set lines use this key; it must not exist afterwards, not even with a
  // default value.
  EXPECT_EQ(rig.world.store().type_of("k"), StoreType::None);
  // Refused lines count against the run just as a failed expectation does.
  EXPECT_EQ(rig.automation.finish(), 1);
}

// A number is read in the type it lands in and refused up front, before anything ran:
// a float that is infinite, a clock beyond its nanosecond count, more frames than allowed.
TEST(AutomationTest, NumbersAreCheckedInTheirTypeUpFront) {
  // The option is on so that the velocity and time scale lines are refused for their numbers and
  // not for being set-up commands.
  ProtocolRig rig(AutomationOptions{.allow_set = true});
  // The frame limit of 5184000 is 86400 seconds at 60 frames a second, and the commands in seconds
  // are held to the same limit. A signed 64-bit count of nanoseconds reaches about 9.22e18, so
  // moving the clock by 1e10 seconds, or 1e19 nanoseconds, is too much in either direction
  // whatever the clock shows.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"slide Price 1e39", "'1e39' is out of range for a float"},
      {"slide Price nan", "'nan' is not a number"},
      {"place Car 1e308 0 0", "'1e308' is out of range for a float"},
      {"place Car 0 0 0 -1e39", "'-1e39' is out of range for a float"},
      {"velocity Car 0 1e39 0", "'1e39' is out of range for a float"},
      {"axis steer 1e39", "'1e39' is out of range for a float"},
      {"heading inf", "'inf' is not a number"},
      {"frames 99999999999", "'99999999999' is out of range for an int"},
      {"frames 5184001", "more than 5184000 frames"},
      {"seconds 1e300", "more than 5184000 frames"},
      {"seconds 1e400", "'1e400' is out of range for a double"},
      {"realseconds 1e300", "more than 5184000 frames"},
      {"frametime 1e300", "a frame lasts at most 86400 seconds"},
      {"timescale 1e300", "'1e300' is not a time scale (a number, 0 to 100)"},
      {"store-set k float 1e39", "'1e39' is out of range for a float"},
      {"store-set k int 3000000000", "'3000000000' is out of range for an int"},
      {"clock 2262-05-01T00:00:00",
       "'2262-05-01T00:00:00' is beyond the clock's range, 1677-09-21T00:12:44Z to 2262-04-11T23:47:16Z"},
      {"clock 9999-12-31T23:59:59", "beyond the clock's range"},
      {"clock 1677-01-01T00:00:00", "beyond the clock's range"},
      {"clock +1e300", "'+1e300' moves the clock beyond its range, 1677-09-21T00:12:44Z to 2262-04-11T23:47:16Z"},
      {"clock +1e10", "moves the clock beyond its range"},
      {"clock -1e10", "moves the clock beyond its range"},
  };
  expect_refused(rig, cases);
  // The first rows show that the refused lines left no trace: no frame ran, and the car, the clock
  // and the store are as they began. In the others, values at a limit or just inside it are
  // accepted: a frame of 86400 seconds, a time scale of 100, and clock times near both ends of the
  // range.
  play(rig, {
      {"get ShopController.frames_seen", "0\n"},
      {"position Car", "1 2 3\n"},
      {"get Car:RigidBody.speed", "0\n"},
      {"clock", "2026-03-01T09:00:00\n"},
      {"store k", "none\n"},
      {"clock 2261-12-31T23:59:59", "ok\n"},
      {"clock 1678-01-01T00:00:00", "ok\n"},
      {"frametime 86400", "ok\n"},
      {"timescale 100", "ok\n"},
  });
}

// The other side of the refusals above: with the option on these commands work, but a read-only
// field, a bad value and an object without a body still give an error.
TEST(AutomationTest, SetAndVelocityWorkOnlyWithAllowSet) {
  ProtocolRig rig(AutomationOptions{.allow_set = true});
  // Velocity (3, 0, -4) has speed 5, as 9 + 16 = 25. The time scale has to be back at 1 before the
  // second runs, or that line would be refused. Gravity is switched off so that the height stays
  // 2: one second takes the car from (1, 2, 3) to (4, 2, -1).
  play(rig, {
      {"set ShopController.presses 9", "ok\n"},
      {"get ShopController.presses", "9\n"},
      {"set ShopController.presses nine", "error: line {N}: 'nine' is not a valid value for presses\n"},
      {"set ShopController.double_presses 1", "error: line {N}: ShopController.double_presses is read-only\n"},
      {"velocity Car 3 0 -4", "ok\n"},
      {"get Car:RigidBody.speed", "5\n"},
      {"velocity Label 1 0 0", "error: line {N}: no physics body on 'Label'\n"},
      {"timescale", "1\n"},
      {"timescale 0", "ok\n"},
      {"expect timescale == 0", "ok\n"},
      {"timescale -1", "error: line {N}: '-1' is not a time scale (a number, 0 to 100)\n"},
      {"timescale 1", "ok\n"},
      {"set Car:RigidBody.use_gravity false", "ok\n"},
      {"seconds 1", "ok\n"},
      {"position Car", "4 2 -1\n"},
  });
  // Read from the body itself, to show that a second of physics has neither slowed nor turned the
  // car.
  EXPECT_EQ(rig.world.find_by_name("Car")->get_component<RigidBody>()->velocity(), (Vec3{3, 0, -4}));
}

// The script is read from a stream, so the test sees what a real run prints: two replies for three
// lines, as the last is not run.
TEST(AutomationTest, QuitSendsTheNoticeOnceAndEndsTheScript) {
  ProtocolRig rig;
  std::istringstream script("store-set a int 1\nquit\nstore-set b int 2\n");
  std::ostringstream out;
  EXPECT_EQ(rig.automation.run_script_stream(script, out), 0);
  EXPECT_EQ(out.str(), "ok\nok\n");
  EXPECT_TRUE(rig.automation.quit_requested());
  // The shop leaves this mark in the store when the notice reaches it, so it can still be read
  // after the run has ended.
  EXPECT_EQ(rig.world.store().get_int("quitSeen"), 1);
  EXPECT_FALSE(rig.world.store().has_key("b")) << "lines after quit are ignored";
}

// When the game itself asks to quit, the line that caused it still gets its ok, and an extra
// "quit" line tells the reader why the script ended. The quit command prints no such line.
TEST(AutomationTest, TheGameQuittingEndsTheScriptAfterItsLine) {
  ProtocolRig rig;
  std::istringstream script("call ShopController.Quit\nstore-set b int 2\n");
  std::ostringstream out;
  EXPECT_EQ(rig.automation.run_script_stream(script, out), 0);
  EXPECT_EQ(out.str(), "ok\nquit\n");
  EXPECT_EQ(rig.world.store().get_int("quitSeen"), 1);
  EXPECT_FALSE(rig.world.store().has_key("b"));
  // Frames stop at once too: nothing more runs after the request inside one command.
  ProtocolRig frames;
  // Kept before the request, so that the comparison shows that none of the ten frames reached the
  // shop.
  const int seen = frames.world.find_component<ShopController>()->frames_seen;
  frames.world.request_quit();
  EXPECT_EQ(frames.run("frames 10"), "ok\nquit\n");
  EXPECT_EQ(frames.world.find_component<ShopController>()->frames_seen, seen);
}

// A script without a quit line must still give the game its notice, so that what it does on
// quitting happens at the end of the input too.
TEST(AutomationTest, TheEndOfAScriptSendsTheQuitNotice) {
  ProtocolRig rig;
  std::istringstream script("frames 1\n");
  std::ostringstream out;
  EXPECT_EQ(rig.automation.run_script_stream(script, out), 0);
  EXPECT_EQ(rig.world.store().get_int("quitSeen"), 1);
}

// Widget inputs are only queued; the next query, set-up or time command runs them together in one
// frame. The test counts frames to show that this costs neither an extra frame nor a lost input.
TEST(AutomationTest, InputsQueueForOneFrameThatQueriesAndTimeCommandsRun) {
  ProtocolRig rig;
  auto& shop = *rig.world.find_component<ShopController>();
  play(rig, {
                {"press Buy", "ok\n"},
                {"press Buy", "ok\n"},
                {"slide Price 40", "ok\n"},
                {"hold Buy down", "ok\n"},
                {"hold Buy up", "ok\n"},
            });
  // Read through the reference and not with a get line, because the query would run the waiting
  // frame and change the answer.
  EXPECT_EQ(shop.presses, 0) << "queued, not run";
  EXPECT_EQ(rig.world.time().frame_count, 0u);
  // The first query runs the queued frame; the second finds nothing waiting and adds none, so the
  // count is 1 after both.
  play(rig, {{"get ShopController.presses", "2\n"}, {"get ShopController.offered", "40\n"}});
  EXPECT_EQ(rig.world.time().frame_count, 1u) << "the query ran the inputs' one frame";
  // A time command counts the inputs' frame as its first; frametime sets its length.
  play(rig, {{"press Buy", "ok\n"}, {"frametime 0.5", "ok\n"}, {"frames 2", "ok\n"}});
  // One frame before and two now make 3: the press went into the first of the two, and no frame
  // was added for it.
  EXPECT_EQ(rig.world.time().frame_count, 3u);
  EXPECT_EQ(shop.presses, 3);
  // A set-up command runs the inputs' frame first too; a widget hidden by apply time is skipped.
  play(rig, {{"press Buy", "ok\n"}, {"call Hidden:Button.press", "ok\n"}});
  // The press was still waiting when the call came, so its frame ran first and raised the count
  // from 3 to 4.
  EXPECT_EQ(rig.world.time().frame_count, 4u);
  // Queued straight into the world, because a press line on a hidden button is refused before it
  // reaches the queue. This is how an input whose target is hidden by its turn can be tested.
  rig.world.queue_input(press_event(rig.world.find_any_by_name("Hidden")->id(), "Shop/Hidden"));
  rig.world.queue_input(notice_event(Notice::Pause));
  play(rig, {{"frames 1", "ok\n"}});
  EXPECT_TRUE(shop.paused) << "a queued notice reaches the game in its frame";
  // A dropped input is no error of the script: it shows as a warning in the log, and the run goes
  // on.
  EXPECT_THAT(rig.run("log"), HasSubstr("  warning: input: press 'Shop/Hidden' dropped: it is not shown\n"));
}

// A line may depend on what a waiting input is about to do. It is therefore refused for good only
// after the waiting frame has run and a second try has failed as well.
TEST(AutomationTest, AnInputRefusedWhileOthersWaitRunsTheirFrameAndIsTriedAgain) {
  ProtocolRig rig;
  GameObject& hidden = *rig.world.find_any_by_name("Hidden");
  // The toggle starts on a hidden object, so the toggle line can succeed only once the press on
  // Buy has taken effect.
  hidden.add_component<Toggle>();
  auto& shop = *rig.world.find_component<ShopController>();
  // A press on Buy shows the hidden toggle, as a tab shows its page.
  rig.world.find_path("Canvas/Shop/Buy")->get_component<Button>()->on_click.add_listener([&] { hidden.set_active(true); });
  // The press waits; the toggle is refused, the press's frame runs and shows the object, and the
  // second try is queued. The line on Locked then runs that toggle's frame, is tried again and
  // fails, as no frame can give it a toggle.
  play(rig, {{"press Buy", "ok\n"}, {"toggle Hidden on", "ok\n"}, {"toggle Locked on", "error: line {N}: 'Locked' has no toggle\n"}});
  // Trying a line again repeats that line alone, so the press before it still counts once.
  EXPECT_EQ(shop.presses, 1);
  play(rig, {{"value Hidden", "true\n"}});
  // One frame for the press and one for the toggle; the value query found nothing waiting.
  EXPECT_EQ(rig.world.time().frame_count, 2u);
}

// The same command has two outcomes, depending on whether the save is marked as the player's own.
// On any other save it empties the store and the script goes on.
TEST(AutomationTest, StoreClearRefusesThePlayersSaveAndEndsTheScript) {
  ProtocolRig replay;
  replay.world.store().set_int("Coins", 5);
  play(replay, {{"store-clear", "ok\n"}, {"store Coins", "none\n"}, {"seed 7", "ok\n"}});
  // With the mark set, the refusal also asks to quit: the lines that follow were written for an
  // empty save and would otherwise change this one.
  ProtocolRig players({.players_save = true});
  players.world.store().set_int("Coins", 5);
  EXPECT_THAT(players.run("store-clear"), HasSubstr("would wipe the player's own save"));
  EXPECT_TRUE(players.automation.quit_requested()) << "nothing after it may write over the save";
  // The coins are still there, so the refusal came before anything was deleted.
  EXPECT_EQ(players.world.store().get_int("Coins"), 5);
}

// One rig is started with seed 42, the other with seed 1 and then given 42 by command; their rolls
// have to agree. The leading ok in the expected text is the reply to the seed line.
TEST(AutomationTest, SeedRestartsTheRandomNumbersAsTheOptionDoes) {
  ProtocolRig seeded({}, 42);
  ProtocolRig reseeded({}, 1);
  const std::string rolled = seeded.run("call ShopController.Roll") + seeded.run("get ShopController.rolled");
  EXPECT_EQ(reseeded.run("seed 42") + reseeded.run("call ShopController.Roll") + reseeded.run("get ShopController.rolled"),
            "ok\n" + rolled);
}

// Replays rest on this: with the same seed, clock and lines, the whole output has to match,
// including random rolls, events, the log and positions.
TEST(AutomationTest, SameScriptSeedAndClockGiveTheSameBytes) {
  const std::string script =
      "call ShopController.Roll\nget ShopController.rolled\npress Buy\nseconds 2.5\nclock\n"
      "events\nlog\nposition Car\nrotation Car\nslide Price 12.5\nget ShopController.offered\n";
  // A new rig for each run, so that no store, clock or random state carries over from the first to
  // the second.
  auto play_once = [&] {
    ProtocolRig rig({}, 42);
    std::istringstream in(script);
    std::ostringstream out;
    rig.automation.run_script_stream(in, out);
    return out.str();
  };
  const std::string first = play_once();
  EXPECT_EQ(first, play_once());
  // Two empty outputs would be equal too, so one known line is looked for: 2.5 s after 09:00:00
  // the clock prints 09:00:02. The press before it waits for the first of those frames and adds no
  // time.
  EXPECT_THAT(first, HasSubstr("2026-03-01T09:00:02\n"));
}

}  // namespace
}  // namespace dealership
