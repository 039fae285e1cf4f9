/*
 * Checks how key, pad axis and pad button events become the game's named inputs, and that the
 * binding table and the list of controls agree. Events gather in the mapper until apply() hands
 * what changed to the World, and the tick after it plays the frame, so each mapper test reports
 * its events first, runs a frame and only then asks what is down. The remaining tests need no
 * World: they compare the bindings with the names the game uses and with the lines that list the
 * controls.
 */
#include <gtest/gtest.h>

#include <SDL_gamecontroller.h>
#include <SDL_keyboard.h>
#include <SDL_scancode.h>

#include <algorithm>

#include "app/window/input_bindings.h"
#include "platform/scene/world.h"

namespace dealership {
namespace {

struct InputMapperTest : ::testing::Test {
  World world;
  InputMapper mapper;
  // The mapper goes before the tick, so the frame already runs with the names its events changed;
  // an event reported later waits for the next call.
  void frame() {
    mapper.apply(world);
    world.tick();
  }
  bool down(const char* name) { return world.input().is_down(name); }
};

TEST_F(InputMapperTest, OneKeyFeedsDrivingAndWalkingNames) {
  mapper.key(SDL_SCANCODE_W, true, false);
  frame();
  EXPECT_TRUE(down("throttle"));
  EXPECT_TRUE(down("walk-forward"));
  EXPECT_FALSE(down("brake"));
}

TEST_F(InputMapperTest, ANameStaysDownWhileAnyOfItsKeysIsHeld) {
  mapper.key(SDL_SCANCODE_W, true, false);
  mapper.key(SDL_SCANCODE_UP, true, false);
  frame();
  // Two keys hold throttle here, so letting go of W must not release it: the name goes up with the
  // last key, not the first.
  mapper.key(SDL_SCANCODE_W, false, false);
  frame();
  EXPECT_TRUE(down("throttle"));
  mapper.key(SDL_SCANCODE_UP, false, false);
  frame();
  EXPECT_FALSE(down("throttle"));
}

TEST_F(InputMapperTest, ChangesAreSentOnceSoWentDownHoldsForOneFrame) {
  mapper.key(SDL_SCANCODE_E, true, false);
  frame();
  EXPECT_TRUE(world.input_went_down("interact"));
  frame();  // still held: nothing new is sent
  EXPECT_FALSE(world.input_went_down("interact"));
  EXPECT_TRUE(down("interact"));
}

TEST_F(InputMapperTest, ATapBetweenTwoFramesIsDownForOneFrame) {
  for (int tap = 0; tap < 2; ++tap) {   // the second tap too: nothing is left over
    // Both events arrive before apply(), when the key is already up again, so comparing only the
    // key's final state would lose the tap. The press has to show in one frame and the release in
    // the next.
    mapper.key(SDL_SCANCODE_ESCAPE, true, false);
    mapper.key(SDL_SCANCODE_ESCAPE, false, false);
    frame();
    EXPECT_TRUE(world.input_went_down("pause")) << tap;
    frame();
    EXPECT_FALSE(down("pause")) << tap;
  }
}

TEST_F(InputMapperTest, TypingInTheInterfaceDoesNotDriveButReleasesAlwaysCount) {
  mapper.key(SDL_SCANCODE_A, true, true);   // the interface holds the keyboard
  frame();
  EXPECT_FALSE(down("steer-left"));
  mapper.key(SDL_SCANCODE_D, true, false);
  frame();
  mapper.key(SDL_SCANCODE_D, false, true);  // released while typing: must not stick
  frame();
  EXPECT_FALSE(down("steer-right"));
}

TEST_F(InputMapperTest, GamepadSticksAndTriggersPastTheThresholdHoldNames) {
  // Negative X is left, and the one stick holds both the driving and the walking name.
  mapper.pad_axis(SDL_CONTROLLER_AXIS_LEFTX, -0.9f);
  mapper.pad_axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.2f);  // resting finger: not yet
  mapper.pad_button(SDL_CONTROLLER_BUTTON_A, true);
  frame();
  EXPECT_TRUE(down("steer-left"));
  EXPECT_TRUE(down("walk-left"));
  EXPECT_FALSE(down("throttle"));
  EXPECT_TRUE(down("interact"));
  mapper.pad_axis(SDL_CONTROLLER_AXIS_LEFTX, 0.0f);
  // No event lifts button A, so interact can only go up through this call.
  mapper.release_all();
  frame();
  EXPECT_FALSE(down("steer-left"));
  EXPECT_FALSE(down("interact"));
}

TEST(KeyBindings, EveryNamedGameInputHasAKey) {
  for (const char* name : {"throttle", "brake", "steer-left", "steer-right", "handbrake", "interact",
                           "walk-forward", "walk-back", "walk-left", "walk-right", "run", "pause"}) {
    bool bound = false;
    for (const KeyBinding& b : key_bindings()) bound = bound || b.input == name;
    EXPECT_TRUE(bound) << name;
  }
}

}  // namespace
}  // namespace dealership

namespace dealership {
namespace {

// A binding missing from the list would be a control the player is never told about.
TEST(ControlLines, EveryBoundInputIsListedWithItsKeysAndPadControls) {
  const std::vector<ControlLine> lines = control_lines();
  const auto listed = [&](std::string_view key_name, bool pad) {
    return std::ranges::any_of(lines, [&](const ControlLine& l) {
      return std::ranges::find(pad ? l.pad : l.keys, key_name) != (pad ? l.pad : l.keys).end();
    });
  };
  for (const KeyBinding& k : key_bindings()) {
    SCOPED_TRACE(k.input);
    // The lines must spell keys as SDL does, such as "Up" for SDL_SCANCODE_UP, or the search
    // misses them.
    EXPECT_TRUE(listed(SDL_GetScancodeName(static_cast<SDL_Scancode>(k.key)), false));
  }
  for (const ControlLine& l : lines) {
    SCOPED_TRACE(l.action);
    EXPECT_FALSE(l.keys.empty());
    EXPECT_FALSE(l.pad.empty());
  }
  const auto drive = std::ranges::find(lines, std::string_view("Drive, walk ahead"), &ControlLine::action);
  ASSERT_NE(drive, lines.end());
  // Vector equality checks order and repeats too: W feeds both throttle and walk-forward, yet is
  // listed once.
  EXPECT_EQ(drive->keys, (std::vector<std::string>{"W", "Up"}));
  EXPECT_EQ(drive->pad, (std::vector<std::string>{"Left stick", "RT", "D-pad up"}));
}

}  // namespace
}  // namespace dealership
