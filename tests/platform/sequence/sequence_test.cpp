/*
 * These tests run coroutines owned by a component and check when they resume, in what order and
 * what ends them. start_sequence runs the body up to its first wait inside the call, and
 * World::tick resumes it when the wait is over. The bodies write to the runner's log, so its
 * contents show how far each one got. With frames of 1/60 second, a wait can be counted in ticks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/world.h"
#include "platform/services/log.h"

namespace dealership {
namespace {

class Runner : public Component {
  DEALERSHIP_COMPONENT(Runner)
 public:
  std::vector<std::string> log;

  // The tag is taken by value because the coroutine keeps its own copy, which outlives the
  // caller's temporary.
  Sequence after_game(double s, std::string tag) {
    co_await wait_seconds(s);
    log.push_back(tag);
  }
  Sequence after_real(double s, std::string tag) {
    co_await wait_real_seconds(s);
    log.push_back(tag);
  }
  Sequence steps() {
    log.push_back("first");
    co_await next_frame();
    log.push_back("second");
    co_await end_of_frame();
    log.push_back("end");
  }
  // The flag is a reference, so the caller's variable must live for as long as the sequence waits.
  Sequence until(const bool& flag) {
    co_await wait_until([&flag] { return flag; });
    log.push_back("flag");
  }
  Sequence fails() {
    // Waits first, so the throw happens in a tick and not inside start_sequence.
    co_await next_frame();
    throw std::runtime_error("boom");
  }
};

struct SequenceTest : ::testing::Test {
  World world;
  Runner& runner = world.create("r").add_component<Runner>();
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.tick();
  }
};

TEST_F(SequenceTest, StartingRunsToFirstWaitAndResumesInLaterFrames) {
  runner.start_sequence(runner.steps());
  EXPECT_EQ(runner.log, (std::vector<std::string>{"first"}));
  // One tick covers both later waits: the next-frame resume, then the end of that same frame.
  frames(1);
  EXPECT_EQ(runner.log, (std::vector<std::string>{"first", "second", "end"}));
}

// Thirty frames are half a second of real time, but no game time passes at scale zero. The game
// wait therefore still needs its full thirty frames afterwards: 29 are not enough and one more is.
TEST_F(SequenceTest, RealTimeIgnoresTimeScaleGameTimeDoesNot) {
  world.time().time_scale = 0.0;
  runner.start_sequence(runner.after_game(0.5, "game"));
  runner.start_sequence(runner.after_real(0.5, "real"));
  frames(30);
  EXPECT_EQ(runner.log, (std::vector<std::string>{"real"}));
  world.time().time_scale = 1.0;
  frames(29);
  EXPECT_EQ(runner.log.size(), 1u);
  frames(1);
  EXPECT_EQ(runner.log, (std::vector<std::string>{"real", "game"}));
}

TEST_F(SequenceTest, HalfSecondAtSixtyHertzIsThirtyFrames) {
  runner.start_sequence(runner.after_real(0.5, "x"));
  frames(29);
  EXPECT_TRUE(runner.log.empty());
  // 29 frames come to about 0.483 seconds and the thirtieth reaches 0.5. Rounding in the summed
  // frame times must not cost an extra frame.
  frames(1);
  EXPECT_EQ(runner.log.size(), 1u);
}

// The 0.2 second wait ends after 12 frames although it was started third. The other three fall due
// together at frame 30 and resume in the order they were started.
TEST_F(SequenceTest, SameFrameDueResumeInStartOrder) {
  runner.start_sequence(runner.after_real(0.5, "a"));
  runner.start_sequence(runner.after_real(0.5, "b"));
  runner.start_sequence(runner.after_real(0.2, "early"));
  runner.start_sequence(runner.after_real(0.5, "c"));
  frames(40);
  EXPECT_EQ(runner.log, (std::vector<std::string>{"early", "a", "b", "c"}));
}

TEST_F(SequenceTest, StopByNameIdAndOnDisable) {
  const SequenceId id = runner.start_sequence(runner.after_real(0.1, "by-id"));
  runner.start_sequence(runner.after_real(0.1, "named"), "AICallforBid");
  runner.start_sequence(runner.after_real(0.1, "disabled"));
  EXPECT_TRUE(runner.sequence_running("AICallforBid"));
  runner.stop_sequence(id);
  runner.stop_sequence(std::string_view("AICallforBid"));
  EXPECT_FALSE(runner.sequence_running("AICallforBid"));
  // Hiding the object drops its remaining sequence for good; showing it again does not bring it
  // back.
  runner.object().set_active(false);
  EXPECT_EQ(world.sequences().count(), 0u);
  runner.object().set_active(true);
  frames(20);
  EXPECT_TRUE(runner.log.empty());
  // Three sequences took id, id + 1 and id + 2, so the next is id + 3. Stopped ids are not reused,
  // and even an empty sequence takes one.
  EXPECT_EQ(runner.start_sequence(Sequence{}), 1u + id + 2u) << "ids keep counting";
}

TEST_F(SequenceTest, DisabledComponentKeepsItsSequences) {
  runner.start_sequence(runner.after_real(0.1, "kept"));
  runner.set_enabled(false);
  frames(10);
  EXPECT_EQ(runner.log, (std::vector<std::string>{"kept"}));
}

TEST_F(SequenceTest, InactiveObjectCannotStartOne) {
  runner.object().set_active(false);
  // Zero is the id that stands for a refused start.
  EXPECT_EQ(runner.start_sequence(runner.after_real(0.1, "x")), 0u);
  EXPECT_EQ(world.sequences().count(), 0u);
}

TEST_F(SequenceTest, WaitUntilAndDestroyedOwner) {
  bool flag = false;
  runner.start_sequence(runner.until(flag));
  frames(3);
  EXPECT_TRUE(runner.log.empty());
  flag = true;
  frames(1);
  EXPECT_EQ(runner.log, (std::vector<std::string>{"flag"}));
  runner.start_sequence(runner.after_real(0.1, "never"));
  // The runner is gone after the next tick, so only the World's count of sequences is read from
  // here on.
  world.destroy(runner.object_id());
  frames(20);
  EXPECT_EQ(world.sequences().count(), 0u);
}

// The exception is caught and logged under the name given at the start, and the sequence is
// dropped, so the ticks go on.
TEST_F(SequenceTest, AFailingSequenceIsLoggedNotFatal) {
  runner.start_sequence(runner.fails(), "fails");
  frames(2);
  EXPECT_TRUE(world.log().contains("timed sequence \"fails\" failed: boom"));
  EXPECT_EQ(world.sequences().count(), 0u);
}

}  // namespace
}  // namespace dealership
