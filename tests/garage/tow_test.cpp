/*
 * Plays car deliveries and workshop moves from the button press to the end of their timelines and
 * checks what they leave behind: coins, slots, saved places, panels and controls. TowFlow takes
 * the press and holds the busy flag, while TwoCar holds the truck, its paths and the workshop
 * move. The truck and the direct delivery run through one table wherever their outcome must be the
 * same. Waits follow the length of the stages, so a change to a stage's duration has to be matched
 * in the wait helpers.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/car_keys.h"
#include "garage/driving_fixture.h"
#include "garage/two_car.h"
#include "platform/anim/animator.h"
#include "platform/packages/spline/spline_path.h"
#include "platform/ui/widgets.h"
#include "workshop/car_customization_ui.h"
#include "workshop/garge_area.h"

namespace dealership {
namespace {

using testing::DrivingTown;

// The town with car 0 bought at its seller, the character beside it, and coins.
struct TowTown : DrivingTown {
  // The default of 500 coins is exactly one tow's fee, so a successful delivery leaves 0.
  explicit TowTown(int coins = 500, int car = 0) {
    own(car);
    store().set_int(keys::Coins, coins);
    walk_to(car);
  }
  TwoCar& two() { return *TwoCar::_instance; }
  int coins() { return store().get_int(keys::Coins); }
  // A slot counts when it is both taken and names the car, and the bool adds 0 or 1. A result of 1
  // therefore also rules out a car left in two slots.
  int slots_holding(int car) {
    int n = 0;
    for (std::size_t i = 0; i < gm().towPoints.size(); ++i) n += slot(i).equipSlot && slot(i).equippedCarID1 == car;
    return n;
  }
  // Fade, ramp wait, truck wait, the drive, and a frame to spare.
  void whole_truck_delivery() { seconds(1.0 + 3.0 + 1.5 + two().moveDuration + 0.1); }
  void whole_direct_delivery() { seconds(1.0 + 0.3 + 0.1); }
};

using Press = void (TowFlow::*)();
// Pairs each press with the wait that outlasts it; a shorter wait would find towBusy still set.
struct Delivery {
  const char* name;
  Press press;
  void (TowTown::*wait)();
};
const Delivery kDeliveries[] = {
    {"truck", &TowFlow::TwOCar, &TowTown::whole_truck_delivery},
    {"direct", &TowFlow::TwOCarDirect, &TowTown::whole_direct_delivery},
};

TEST(Tow, BothDeliveriesPutTheCarPressedForInTheFirstFreeSlot) {
  for (const Delivery& d : kDeliveries) {
    SCOPED_TRACE(d.name);
    TowTown t;
    t.slot(0).claim_car(5);   // the first slot is taken: Slot1 is the first free one
    // Car 3 is the decoy: a delivery that read carEnterId again after the press would move it or
    // give it the slot.
    const Vec3 other_start = t.car(3).position();
    (t.tow().*d.press)();
    // Another car's trigger changes carEnterId while the tow runs.
    t.gm().carEnterId = 3;
    (t.*d.wait)();
    EXPECT_EQ(t.slot(1).equippedCarID1, 0);
    EXPECT_EQ(t.slots_holding(0), 1);
    EXPECT_EQ(t.slots_holding(3), 0);
    EXPECT_EQ(t.car(3).position(), other_start) << "the other car stays where it was";
    const Vec3 at = t.slot(1).object().position();
    EXPECT_EQ(t.car(0).position(), at);
    EXPECT_FLOAT_EQ(t.store().get_float(t.car_check(0).positionx), at.x);
    EXPECT_FLOAT_EQ(t.store().get_float(t.car_check(0).poistionz), at.z);
    EXPECT_EQ(t.coins(), 0);
    EXPECT_FALSE(t.tow().towBusy);
    EXPECT_FALSE(t.shown(t.tow().fadeInImage));
    EXPECT_TRUE(t.shown(t.gm().controls[1])) << "walking controls back";
    EXPECT_EQ(t.car(0).get_component<PathFollower>(), nullptr);
  }
}

// --- paying ------------------------------------------------------------------------------

struct PayCase {
  const char* name;
  int coins;
  void (*arrange)(TowTown&);
  // Equal to coins when the tow is refused; the test derives the expected towBusy and the check
  // for no held slot from that comparison.
  int coins_after;
  bool alert, no_slot_panel;
};

void nothing(TowTown&) {}
void not_owned(TowTown& t) { t.store().delete_key(t.gm().car(0).saveCarBuy); }
void slots_full(TowTown& t) { t.fill_first_office_with_other_cars(0); }

TEST(Tow, TheFeeIsTakenOnlyForAnOwnedCarWithASlotToGoTo) {
  // The fee is 500, so 499 and 500 sit on either side of the limit. The full-slots case has 900 to
  // show that money was not the reason.
  const PayCase cases[] = {
      {"one coin short", 499, nothing, 499, true, false},
      {"exact fee", 500, nothing, 0, false, false},
      {"not owned", 500, not_owned, 500, false, true},
      {"no free slot", 900, slots_full, 900, false, true},
  };
  for (const PayCase& c : cases) {
    for (const Delivery& d : kDeliveries) {
      SCOPED_TRACE(std::string(c.name) + ", " + d.name);
      TowTown t(c.coins);
      c.arrange(t);
      (t.tow().*d.press)();
      EXPECT_EQ(t.coins(), c.coins_after);
      EXPECT_EQ(t.shown(CarCustomizationUI::instance->notEnoughCoinsAlert), c.alert);
      EXPECT_EQ(t.shown(t.gm().noSlotAvailbePanel), c.no_slot_panel);
      EXPECT_EQ(t.tow().towBusy, c.coins_after != c.coins);
      (t.*d.wait)();
      EXPECT_FALSE(t.tow().towBusy);
      if (c.coins_after == c.coins) {
        EXPECT_EQ(t.slots_holding(0), 0);
      }
    }
  }
}

TEST(Tow, ASecondPressNeitherChargesAgainNorStartsAnotherDelivery) {
  for (const Delivery& d : kDeliveries) {
    SCOPED_TRACE(d.name);
    // 2000 would cover four tows, so a further charge could go through and would leave less than
    // the expected 1500.
    TowTown t(2000);
    t.world.get(t.two().buyTruckTwocarPanel).set_active(true);
    t.world.get(t.two().directTwocarPanel).set_active(true);
    (t.tow().*d.press)();
    EXPECT_FALSE(t.shown(t.two().buyTruckTwocarPanel)) << "the panel goes at once";
    EXPECT_FALSE(t.shown(t.two().directTwocarPanel));
    // Half a second falls inside the 1.0 s fade, so the first tow is still running when both
    // buttons are pressed again.
    t.seconds(0.5);
    t.tow().TwOCar();
    t.tow().TwOCarDirect();
    (t.*d.wait)();
    EXPECT_EQ(t.coins(), 1500);
    // The truck delivery sends this event and the direct one does not; a refused TwOCar press
    // sends none either, which keeps the counts at 1 and 0.
    EXPECT_EQ(t.events_named("tow_" + t.gm().car(0).carName), d.press == &TowFlow::TwOCar ? 1 : 0);
    EXPECT_EQ(t.slots_holding(0), 1);
    EXPECT_EQ(t.slot(1).equippedCarID1, -1) << "no second slot taken";
  }
}

// A tow the town refuses for something under way leaves no confirmation that did nothing:
// it goes, and the notice says why.
TEST(Tow, ARefusedTowClosesItsConfirmationsAndSaysWhy) {
  struct Case {
    const char* name;
    void (*under_way)(TowTown&);
    const char* says;
  };
  const Case cases[] = {
      {"getting in", [](TowTown& t) { t.driving().EnterInCar(); t.ticks(1); }, "Not now: get out of the car first."},
      {"a tow", [](TowTown& t) { t.tow().TwOCar(); t.seconds(0.5); }, "Not now: the tow truck is on its way."},
      {"a workshop move", [](TowTown& t) { t.two().carmoveRepairashop(); t.ticks(1); },
       "Not now: a car is being moved into the workshop."},
  };
  for (const Case& c : cases) {
    for (const Delivery& d : kDeliveries) {
      SCOPED_TRACE(std::string(c.name) + ", " + d.name);
      TowTown t(2000);
      c.under_way(t);
      // Read after the case is set up, because the tow already under way has paid its 500.
      const int coins = t.coins();
      t.world.get(t.two().buyTruckTwocarPanel).set_active(true);
      t.world.get(t.two().directTwocarPanel).set_active(true);
      (t.tow().*d.press)();
      EXPECT_EQ(t.coins(), coins);
      EXPECT_FALSE(t.shown(t.two().buyTruckTwocarPanel));
      EXPECT_FALSE(t.shown(t.two().directTwocarPanel));
      EXPECT_TRUE(t.shown(t.tow().towRefusedAlert));
      EXPECT_EQ(t.world.component<Text>(t.tow().towRefusedText)->text, c.says);
    }
  }
}

// The choice and the confirmation act on the car at hand: they go with the car they were
// opened at, whether the player walks off or another car's reach is entered first.
TEST(TowChoice, GoesWhenItsCarIsNoLongerAtHand) {
  struct Case {
    const char* name;
    void (*leave)(TowTown&);
  };
  const Case cases[] = {
      {"walked off", [](TowTown& t) { t.walk_away(); }},
      {"another car reached", [](TowTown& t) { t.driving().carInteractwirhCharacterCheck(1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TowTown t(2000);
    // Car 1 is owned too, so the panels must go because the car at hand changed, not because the
    // new one is unowned.
    t.own(1);
    t.world.get(t.two().buyTruckTwocarPanel).set_active(true);
    t.world.get(t.two().directTwocarPanel).set_active(true);
    c.leave(t);
    EXPECT_FALSE(t.shown(t.two().buyTruckTwocarPanel));
    EXPECT_FALSE(t.shown(t.two().directTwocarPanel));
  }
}

// --- the truck ----------------------------------------------------------------------------

TEST(TowTruck, CarsSevenEightAndFourteenTakeTheSecondPath) {
  for (int car : {0, 7, 8, 14}) {
    SCOPED_TRACE(car);
    TowTown t(500, car);
    t.tow().TwOCar();
    // Just past the 1.0 s fade, when the car has its PathFollower; a finished delivery has removed
    // it again.
    t.seconds(1.1);
    const PathFollower* f = t.car(car).get_component<PathFollower>();
    ASSERT_NE(f, nullptr);
    EXPECT_FLOAT_EQ(f->speed, TwoCar::kFollowSpeed);
    EXPECT_EQ(f->path(), car == 7 || car == 8 || car == 14 ? t.two().splin1 : t.two().splin);
  }
}

TEST(TowTruck, RunsItsTimelineAndGoesBackToItsStartPoses) {
  TowTown t;
  TwoCar& two = t.two();
  GameObject& truck = t.world.get(two.truck);
  GameObject& way = t.world.get(two.wayPoint);
  const Vec3 truck_start = truck.position(), way_start = way.position();
  const Quat way_turn = way.rotation();
  way.set_rotation(quat_from_euler_degrees({0.0f, 45.0f, 0.0f}));   // knocked askew after the start
  t.tow().TwOCar();
  // The checks sit just behind the end of each stage: 1.05 s for the fade, 4.05 s for the 3.0 s
  // ramp wait, 5.55 s for the 1.5 s truck wait, then 7.55 s in mid drive and 9.65 s when it is
  // over.
  t.seconds(1.05);
  EXPECT_TRUE(t.shown(two.twoCarObject));
  EXPECT_EQ(way.rotation(), way_turn) << "rotation restored when the tow starts";
  EXPECT_TRUE(t.world.component<Animator>(two.truckRamp)->is_in(TwoCar::kRampDownState));
  t.seconds(3.0);
  // The car rides as a child of hydrolick, and its body has to be kinematic, or physics would move
  // it on its own while the truck carries it.
  EXPECT_EQ(t.car(0).parent(), two.hydrolick);
  EXPECT_TRUE(t.body(0).is_kinematic);
  EXPECT_FALSE(two.move);
  t.seconds(1.5);
  EXPECT_TRUE(two.move);
  t.seconds(2.0);
  EXPECT_GT(glm::distance(truck.position(), truck_start), 10.0f);
  EXPECT_LT(glm::distance(t.car(0).position(), t.world.get(two.hydrolick).position()), 1.5f) << "the car rides along";
  t.seconds(2.1);
  EXPECT_FALSE(two.move);
  EXPECT_FALSE(t.shown(two.twoCarObject));
  EXPECT_LT(glm::distance(truck.position(), truck_start), 1e-4f);
  EXPECT_LT(glm::distance(way.position(), way_start), 1e-4f);
  // The way point must be back under its own parent, and the car under none, or the next tow would
  // start from a changed scene.
  EXPECT_EQ(way.parent(), two.chesisParent);
  EXPECT_EQ(t.car(0).parent(), ObjectId{});
}

TEST(TowTruck, OnlyTheFirstDeliveryShowsTheTutorial) {
  TowTown t(1000);
  t.tow().TwOCar();
  t.whole_truck_delivery();
  EXPECT_TRUE(t.shown(t.tow().afterBUyCarwithTaturial));
  for (std::string_view flag : {keys::fifthtatirial, keys::seventhtaturial, keys::eighttimetaturial}) {
    EXPECT_EQ(t.store().get_int(flag), 1) << flag;
  }
  // Hidden by hand, so that a panel seen at the end could only come from the second delivery. The
  // flag set to 2 likewise shows whether that delivery writes 1 again.
  t.world.get(t.tow().afterBUyCarwithTaturial).set_active(false);
  t.store().set_int(keys::eighttimetaturial, 2);   // the tutorial went on meanwhile
  t.own(1);
  t.walk_to(1);
  t.tow().TwOCar();
  t.whole_truck_delivery();
  EXPECT_EQ(t.slots_holding(1), 1);
  EXPECT_FALSE(t.shown(t.tow().afterBUyCarwithTaturial));
  EXPECT_EQ(t.store().get_int(keys::eighttimetaturial), 2);
}

TEST(TowTruck, AFirstDeliveryAfterTheTutorialEndedLeavesItEnded) {
  TowTown t(1000);
  t.store().set_int(keys::eighttimetaturial, 2);   // an older save left during its first play
  t.tow().TwOCar();
  t.whole_truck_delivery();
  // The flag that is already further on keeps its 2, while the other one still gets its 1.
  EXPECT_EQ(t.store().get_int(keys::eighttimetaturial), 2);
  EXPECT_EQ(t.store().get_int(keys::seventhtaturial), 1);
}

// --- the workshop -------------------------------------------------------------------------

TEST(WorkshopMove, WithNoFreeBayHidesTheFadeRestoresTheControlsAndClaimsNothing) {
  TowTown t;
  for (ObjectId bay : t.gm().garageAreaPoint) t.world.component<GargeArea>(bay)->equipSlot = true;
  const Vec3 before = t.car(0).position();
  t.gm().carEnterId = 0;
  t.two().carmoveRepairashop();
  EXPECT_TRUE(t.shown(t.tow().fadeInImage));
  t.seconds(2.1);
  EXPECT_FALSE(t.shown(t.tow().fadeInImage));
  EXPECT_TRUE(t.shown(t.gm().controls[1]));
  // No bay means no slot claim either, so whether a bay is free has to be settled before a slot is
  // taken.
  EXPECT_EQ(t.slots_holding(0), 0);
  EXPECT_EQ(t.car(0).position(), before);
  EXPECT_FALSE(t.shown(t.two().customizationBtn));
}

TEST(WorkshopMove, ACarInASlotKeepsThatOneSlotAndGoesToTheFreeBay) {
  TowTown t;
  t.slot(2).claim_car(0);
  t.gm().carEnterId = 0;
  t.two().carmoveRepairashop();
  t.gm().carEnterId = 4;   // the button's car is the one that moves
  t.seconds(2.1);
  EXPECT_EQ(t.slots_holding(0), 1);
  EXPECT_EQ(t.slot(2).equippedCarID1, 0);
  EXPECT_EQ(t.slots_holding(4), 0);
  // Height is left out of the comparison, as the car settles on its wheels after the move.
  const Vec3 bay = t.world.get(t.gm().garageAreaPoint[0]).position(), at = t.car(0).position();
  EXPECT_LT(glm::distance(Vec3{at.x, 0.0f, at.z}, Vec3{bay.x, 0.0f, bay.z}), 0.1f) << "settles on its wheels in the bay";
  EXPECT_TRUE(t.shown(t.two().customizationBtn));
  // The saved place is the slot's although the car stands in the bay, so the save still points to
  // where the car is parked.
  EXPECT_FLOAT_EQ(t.store().get_float(t.car_check(0).positionx), t.slot(2).object().position().x);
}

TEST(WorkshopMove, TheBayTakesTheCarInAndTheNextMoveGoesToTheNextBay) {
  TowTown t;
  t.own(3);
  for (int car : {0, 3}) {
    // Each move is waited out before the next, since the second must find the first bay already
    // marked by equipSlot.
    t.gm().carEnterId = car;
    t.two().carmoveRepairashop();
    t.seconds(2.2);
    EXPECT_FALSE(t.shown(t.tow().fadeInImage)) << "the bay's trigger ends the move's fade";
  }
  for (int i : {0, 1}) {
    const GargeArea& bay = *t.world.component<GargeArea>(t.gm().garageAreaPoint[static_cast<std::size_t>(i)]);
    EXPECT_TRUE(bay.equipSlot);
    EXPECT_EQ(bay.car, t.car(i == 0 ? 0 : 3).id());
  }
  EXPECT_FALSE(t.world.component<GargeArea>(t.gm().garageAreaPoint[2])->equipSlot);
}

TEST(WorkshopMove, ACarWithoutASlotClaimsTheFirstFreeOne) {
  TowTown t;
  t.gm().carEnterId = 0;
  t.two().carmoveRepairashop();
  t.seconds(2.1);
  EXPECT_EQ(t.slot(0).equippedCarID1, 0);
  EXPECT_EQ(t.slots_holding(0), 1);
}

TEST(CustomizationBack, LeavesTheViewForWalking) {
  TowTown t;
  t.gm().carEnterId = 0;
  // The camera and controls[0] are switched on by hand, so hiding them is a visible change and not
  // just the state the town started in.
  t.world.get(t.two().dummyCamera).set_active(true);
  t.world.get(t.gm().controls[0]).set_active(true);
  t.two().CustomizationBack();
  EXPECT_EQ(t.events_named("customization_car_exit"), 1);
  EXPECT_FALSE(t.body(0).is_kinematic);
  EXPECT_FALSE(t.shown(t.two().dummyCamera));
  EXPECT_TRUE(t.shown(t.gm().controls[1]));
  EXPECT_FALSE(t.shown(t.gm().controls[0]));
  EXPECT_TRUE(t.shown(t.gm().miniMap));
}

}  // namespace
}  // namespace dealership
