/*
 * Exercises the town's controller across its life: the first start, balance changes, a reset,
 * leaving for the menu, pausing or quitting, and the work done in each frame. Most tests put
 * values into the store or set public flags, then call a method or run a tick and read back
 * labels, saved keys and objects. Scene changes take effect at the end of a frame, so the tests
 * tick after asking for one and then fetch the controller again. The save outlives the scene,
 * which is why several tests check what was or was not written to it.
 */
#include <gtest/gtest.h>

#include "core/car_keys.h"
#include "core/sound_manager.h"
#include "garage/office_flow.h"
#include "platform/packages/weather/weather_system.h"
#include "platform/physics/rigid_body.h"
#include "platform/services/audio.h"
#include "progression/achievement_manager.h"
#include "scenes/town_fixture.h"
#include "workshop/garge_area.h"

namespace dealership {
namespace {

using testing::Town;

TEST(GameManager, FreshTownShowsBalancesAndOpensTheFirstOfficeOnly) {
  Town town;
  town.store().set_int("Coins", 25000);
  town.store().set_float("Diamond", 12.5f);
  // A change of 0 leaves the balance alone and refreshes the labels, which is needed because the
  // coins were written straight into the store.
  town.gm().UpdateAmount(0);
  town.gm().UpdateDiamond(0);
  GameManager& gm = town.gm();
  for (ObjectId label : {gm.totallCoins, gm.customizationAmountText, gm.customizationAmountText1,
                         gm.playerControlsCoinText, gm.playerControlsCoinText1, gm.playerControlsCoinText2,
                         gm.playerControlsCoinText3}) {
    EXPECT_EQ(town.text(label), "25000");
  }
  EXPECT_EQ(town.text(gm.diamondAmountText), "12.5");
  for (std::size_t i = 0; i < gm.towPoints.size(); ++i) {
    // In a new game the first three slots are saved as open (1) and the others as locked (0).
    EXPECT_EQ(town.store().get_int(town.slot(i).saveSlot), i < 3 ? 1 : 0) << town.slot(i).saveSlot;
  }
  EXPECT_TRUE(town.shown(gm.playModes[1]));
  EXPECT_FALSE(town.shown(gm.playModes[0]));
  EXPECT_EQ(town.world.time().vsync_count, 0);
  EXPECT_EQ(town.text(town.flow<OfficeFlow>().showRoomText), "") << "the label is set 2 s after start";
  town.seconds(2.0);
  EXPECT_EQ(town.text(town.flow<OfficeFlow>().showRoomText), "LOCKED");
  EXPECT_TRUE(town.shown(gm.cars[1])) << "the delayed car appears after 0.5 s";
}

TEST(GameManager, MillionCoinMilestoneFiresOnce) {
  Town town;
  AchievementManager& achievements = *AchievementManager::Instance;
  // Taken as a baseline, so that checks made during the town's start do not count against the
  // test.
  const int before = achievements.checks;
  // One coin short of the mark, so the flag must stay 0; the next step reaches exactly 1000000,
  // which counts.
  town.store().set_int("Coins", 999999);
  town.gm().UpdateAmount(0);
  EXPECT_EQ(town.store().get_int("firstimeeraningAchivemnet"), 0);
  town.store().set_int("Coins", 1000000);
  town.gm().UpdateAmount(0);
  EXPECT_EQ(town.store().get_int("firstimeeraningAchivemnet"), 1);
  EXPECT_EQ(achievements.totalEarnings, 1000000.0f);
  EXPECT_EQ(achievements.checks, before + 1);
  // The balance drops and passes the mark a second time, and the number of checks must not move.
  town.store().set_int("Coins", 10);
  town.gm().UpdateAmount(0);
  town.store().set_int("Coins", 2000000);
  town.gm().UpdateAmount(0);
  EXPECT_EQ(achievements.checks, before + 1) << "once per game";
}

TEST(GameManager, ResetWipesEverythingRestoresTimeAndReloads) {
  Town town;
  town.store().set_int("Coins", 3);
  town.store().set_int("Slot4", 1);
  // Stopped time and paused sound are the state of a paused game. A reset that left either in
  // place would start the new game frozen or silent.
  town.world.time().time_scale = 0.0;
  town.world.audio().set_paused(true);
  town.gm().ResetGame();
  town.ticks(2);   // the reload at frame end, then the new scene's start
  EXPECT_EQ(town.store().get_int("Coins"), 5000000);
  EXPECT_EQ(town.store().get_float("Diamond"), 500.0f);
  EXPECT_EQ(town.store().get_int("Slot4"), 0) << "re-created locked by the new scene";
  EXPECT_EQ(town.world.time().time_scale, 1.0);
  EXPECT_FALSE(static_cast<NullAudio&>(town.world.audio()).paused());
  EXPECT_EQ(town.text(town.gm().totallCoins), "5000000") << "the reloaded scene's controller is registered";
}

// The old town still runs the rest of the reset's frame: a car rolling into a slot then
// must not leave its claim and its place in the new game's save.
TEST(GameManager, ResetKeepsNothingTheOldTownWritesInItsLastFrame) {
  Town town;
  // The car has to be the player's own, and it is placed just above the slot, so that its entry
  // falls into the frame in which the reset is still finishing.
  town.store().set_string(town.gm().car(0).saveCarBuy, keys::kOwned);
  auto* body = town.car(0).get_component<RigidBody>();
  ASSERT_NE(body, nullptr);
  body->teleport(town.slot(0).object().position() + Vec3{0.0f, 0.3f, 0.0f}, town.slot(0).object().rotation());
  town.gm().ResetGame();
  town.ticks(2);   // the car enters the slot, the reload at frame end, the new scene's start
  // Fetched after the reload, so the car and the slot belong to the new scene while the store is
  // the one that went through the reset.
  const CarBuyCheck& car = town.car_check(0);
  EXPECT_FALSE(town.store().has_key(keys::equipped_car(town.slot(0).saveSlot)));
  EXPECT_FALSE(town.store().has_key(car.positionx));
  EXPECT_EQ(town.slot(0).equippedCarID1, -1);
  EXPECT_EQ(town.store().get_int("Coins"), 5000000);
}

TEST(GameManager, LeavingForTheMenuKeepsTheWritesMadeAfterTheLoadRequest) {
  Town town;
  // Time is stopped first, so the check for 1.0 further down proves that leaving restores it.
  town.world.time().time_scale = 0.0;
  town.gm().MainMenue();
  town.world.tick();
  EXPECT_EQ(town.world.active_scene(), "MainMenue");
  EXPECT_EQ(GameManager::instance, nullptr) << "cleared with its scene";
  // The menu has a sound manager of its own. The path check makes sure that the shared pointer
  // names that one and not the town's.
  ASSERT_NE(SoundManager::instnace, nullptr);
  EXPECT_EQ(town.world.path_of(SoundManager::instnace->object()), "MainMenue/SoundManager") << "the menu's own";
  EXPECT_EQ(town.world.time().time_scale, 1.0);
  EXPECT_EQ(town.store().get_int("eighttimetaturial"), 2);
  EXPECT_EQ(town.store().get_int("FirsttimeDoorOpen"), 1);
  EXPECT_EQ(town.store().pending_changes(), 0u) << "committed at frame end";
}

TEST(GameManager, PauseAndQuitFinishTheTutorialResumeWritesNothing) {
  struct Case { const char* what; std::function<void(World&)> send; bool writes; };
  const Case cases[] = {
      {"pause", [](World& w) { w.send_pause(true); }, true},
      {"resume", [](World& w) { w.send_pause(false); }, false},
      {"quit", [](World& w) { w.send_quit(); }, true},
  };
  // The flags are saved, so each row needs its own town; otherwise the writes made by "pause"
  // would show up under "resume".
  for (const Case& c : cases) {
    Town town;
    c.send(town.world);
    for (const char* flag : {"FirsttimeDoorOpen", "firsttatotial", "secondtatoral", "thirdtimecutscene",
                             "fifthtatirial"}) {
      EXPECT_EQ(town.store().get_int(flag), c.writes ? 1 : 0) << c.what << " " << flag;
    }
    EXPECT_EQ(town.store().get_int("eighttimetaturial"), c.writes ? 2 : 0) << c.what;
  }
}

TEST(GameManager, WeatherFollowsTheSavedChoice) {
  const std::string package_default = default_weather_presets().front().name;
  // Choices 0 to 2 have presets of their own. 3 and -1 lie just outside that range and must fall
  // back to the package's first preset.
  const std::pair<int, std::string> cases[] = {
      {0, "Clear Sky"}, {1, "Rain"}, {2, "Snow"}, {3, package_default}, {-1, package_default}};
  for (const auto& [choice, expected] : cases) {
    Town town;
    town.store().set_int("weatherSet", choice);
    // The choice is applied when the scene starts, so the town is reloaded after the value is
    // saved.
    town.load();
    const WeatherSystem* weather = town.world.component<WeatherSystem>(town.gm().weatherSystem);
    ASSERT_NE(weather, nullptr);
    EXPECT_EQ(weather->current_preset(), expected) << choice;
  }
}

TEST(GameManager, PerFrameChecksRunOnlyWhileTheirFlagsAreSet) {
  Town town;
  GameManager& gm = town.gm();
  AchievementManager& achievements = *AchievementManager::Instance;
  // Three areas with their flag set must give a count of 3 after a single tick.
  for (int i = 0; i < 3; ++i) town.world.component<GargeArea>(gm.garageAreaPoint[i])->equipSlot = true;
  town.world.tick();
  EXPECT_EQ(achievements.garageCount, 3);

  // The two ids differ on purpose: the lift must carry the car in lifterCar to the anchor's height
  // and leave the car in carEnterId where it is.
  gm.lifterCar = 0;     // the car paid for
  gm.carEnterId = 3;    // not the one at hand
  gm.lifter = true;
  const float other = town.car(3).position().y;
  town.world.tick();
  EXPECT_FLOAT_EQ(town.car(0).position().y, town.world.get(gm.liftAnchor).position().y);
  // An exact comparison: car 3 may not move at all in that tick.
  EXPECT_EQ(town.car(3).position().y, other);
}

}  // namespace
}  // namespace dealership

namespace dealership {
namespace {

// Holds each steering button in turn and checks that its flag follows the press and the release.
// The flags are reached through member pointers, so one loop serves all three.
TEST(GameManager, HeldSteeringButtonsSetTheirFlagsWhileHeld) {
  testing::Town town;
  GameManager& gm = town.gm();
  // The group with the buttons is shown first, and the last step hides the same group while a
  // button is held.
  town.world.get(gm.controls[0]).set_active(true);
  struct Case { const char* button; bool GameManager::*flag; };
  for (Case c : {Case{"LeftBtn", &GameManager::isTurningLeft}, Case{"RightBtn", &GameManager::isTurningRight},
                 Case{"HandBrakeBtn", &GameManager::isTurningHandBreak}}) {
    Button& b = *town.world.find_by_name(c.button)->get_component<Button>();
    ASSERT_TRUE(b.hold(true));
    EXPECT_TRUE(gm.*c.flag) << c.button;
    ASSERT_TRUE(b.hold(false));
    EXPECT_FALSE(gm.*c.flag) << c.button;
  }
  // Hidden while held (the player got out): the flag does not stay set.
  Button& left = *town.world.find_by_name("LeftBtn")->get_component<Button>();
  left.hold(true);
  town.world.get(gm.controls[0]).set_active(false);
  // No release was sent here, so hiding the group must clear the flag by itself; otherwise the car
  // would keep steering left.
  EXPECT_FALSE(gm.isTurningLeft);
}

}  // namespace
}  // namespace dealership
