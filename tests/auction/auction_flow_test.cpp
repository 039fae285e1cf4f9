/*
 * Plays the auction hall from the player's side in a complete town scene. The tests set the day,
 * hour and coins first, then take the seat and let simulated time run until a car is on the stage
 * with its lot open. Bids then come from BidButton or from the computer bidders, and a lot closes
 * once about five seconds pass after the last accepted bid. Results are read from the flow's
 * fields, from the saved keys and from what is shown on screen, because a sale has to leave all of
 * them in agreement. Some tests reload the town to see which results survive in the save.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "auction/auction_flow.h"
#include "auction/auction_week_timer.h"
#include "core/ui_sample.h"
#include "garage/car_records.h"
#include "platform/packages/weather/weather_system.h"
#include "scenes/town_fixture.h"
#include "workshop/car_customization_ui.h"

namespace dealership {
namespace {

using testing::Town;

// The hall's day and hour, and the player's coins.
void open_hall(Town& town, int day = 7, double hours = 12.0, int coins = 100000) {
  // Day 7 and noon make the seat available by default. Day and coins are saved values, while the
  // hour belongs to the weather system's clock, so it has to be set through the time module.
  town.store().set_int("DayCount", day);
  town.store().set_int("Coins", coins);
  town.world.component<WeatherSystem>(town.gm().weatherSystem)->time_module()->set_hours(hours);
}

// From the seat to the first lot's opening: the fade, the start countdown, the gate,
// the roll onto the stage.
void sit_and_wait_for_lot(Town& town, AuctionFlow& flow) {
  flow.ChairSit();
  // The stages add up in the order they play: 1.5 s of fade, the countdown, the gate, the roll.
  // The last 0.2 s is slack, so the lot is already open when the caller looks; without it the bid
  // fields could still be those from before the opening.
  town.seconds(1.5 + flow.startCountdown + AuctionFlow::kGateOpen + AuctionFlow::kRollOn + 0.2);
}

TEST(AuctionFlow, TheSeatIsOfferedOnlyWhileTheHallIsOpenAndACarCanCome) {
  struct Case { int day; double hours; int weekcount; bool offered; };
  // Days 0, 7 and 14 are auction days, 6 and 8 are not. The hours exclude both ends: 14.9 is
  // accepted, 10.0 and 15.0 are refused. The last row has a good day and hour and is refused for
  // its week count of 2 alone, which is the row that must also show the panel about no car being
  // available.
  for (const Case& c : {Case{7, 12.0, 0, true}, Case{0, 12.0, 0, true}, Case{14, 14.9, 1, true}, Case{6, 12.0, 0, false},
                        Case{8, 12.0, 0, false}, Case{7, 10.0, 0, false}, Case{7, 15.0, 0, false},
                        Case{7, 12.0, 2, false}}) {
    // A new town for each row, since an accepted seat takes coins and leaves the flow seated,
    // which would spoil the next row.
    Town town;
    open_hall(town, c.day, c.hours);
    town.store().set_int("weekcount", c.weekcount);
    AuctionFlow& flow = town.flow<AuctionFlow>();
    EXPECT_EQ(flow.seat_offered(), c.offered) << "day " << c.day << " at " << c.hours << " week " << c.weekcount;
    flow.ChairSit();
    // seat_offered() and ChairSit() have to apply the same conditions; this catches one being
    // changed without the other.
    EXPECT_EQ(town.store().get_int("Coins"), c.offered ? 100000 - flow.auctionStartAmount : 100000)
        << "a refused seat charges nothing";
    // auctionBack is true while the player is out of the seat, so a refused ChairSit leaves it
    // true.
    EXPECT_EQ(flow.auctionBack, !c.offered) << "seated exactly when offered";
    if (c.weekcount == 2) EXPECT_TRUE(town.shown(flow.noCarAvailbleForAuctionPanel));
  }
}

TEST(AuctionFlow, TooFewCoinsForTheFeeShowTheAlertAndChangeNothing) {
  Town town;
  AuctionFlow& flow = town.flow<AuctionFlow>();
  // One coin below the fee is the closest balance that must fail. The flow is fetched first
  // because the balance is worked out from its fee.
  open_hall(town, 7, 12.0, flow.auctionStartAmount - 1);
  flow.ChairSit();
  EXPECT_TRUE(town.shown(CarCustomizationUI::instance->notEnoughCoinsAlert));
  // The week count must still be 0: a refused seat may not use up one of the week's auctions.
  EXPECT_EQ(town.store().get_int("weekcount"), 0);
  EXPECT_TRUE(flow.auctionBack);
}

TEST(AuctionFlow, APlayerWinPaysOnceAndLeavesTheCarBesideTheHall) {
  Town town;
  open_hall(town);
  AuctionFlow& flow = town.flow<AuctionFlow>();
  sit_and_wait_for_lot(town, flow);
  // auctionTempValue is the index of the car on the stage. With a fresh week count the first lot
  // is car 3, and the checks below rely on that index.
  ASSERT_EQ(flow.auctionTempValue, 3);
  const CarData& car = town.gm().car(3);
  EXPECT_EQ(flow.startBidValue, car.prise);
  // The computer bidders' limit is the price plus 20 percent in whole numbers: 18500 gives 18500 +
  // 3700 = 22200.
  EXPECT_EQ(flow.bidStartPercentageValue, car.prise + car.prise * 20 / 100);
  EXPECT_EQ(town.text(flow.AuctionbidValueText), std::to_string(car.prise) + " $");
  EXPECT_EQ(town.text(flow.AuctionOriginalValueText), std::to_string(car.prise) + " $");

  flow.BidButton(3);   // past the computer bidders' limit: they stop
  const int bid = car.prise + car.bidPrice[3];
  // The opening price is shown with " $", but after a raise the text is the bare number, so the
  // two checks differ on purpose.
  EXPECT_EQ(town.text(flow.AuctionbidValueText), std::to_string(bid));
  EXPECT_EQ(town.text(flow.nameText[static_cast<std::size_t>(car.carNameAmount)]), "Player");
  // Just over the five seconds that a lot stays open after the last bid. timerstart going false is
  // the sign that it closed.
  town.seconds(5.1);
  EXPECT_FALSE(town.gm().timerstart);
  EXPECT_EQ(town.store().get_string(car.saveCarBuy), "Buy");
  EXPECT_EQ(town.store().get_int(car.carBuyPrise), bid);
  // The fee and the bid are separate charges and both must show up here. The same sum is checked
  // again after the second AuctionBuyCar call below.
  EXPECT_EQ(town.store().get_int("Coins"), 100000 - flow.auctionStartAmount - bid);
  EXPECT_EQ(town.gm().car(3).markeatValue, static_cast<float>(bid));
  const GameObject& wait = town.world.get(flow.afterAuctionPoint[0]);
  EXPECT_NEAR(glm::distance(town.car(3).position(), wait.position()), 0.0f, 0.1f) << "settled on its wheels";
  // The saved position is compared exactly with the waiting point, while the car itself gets a 0.1
  // tolerance because physics moves it a little after it is placed.
  EXPECT_EQ(town.store().get_float(town.car_check(3).positionx), wait.position().x);
  EXPECT_TRUE(town.car_check(3).isInAuction) << "touching it offers the way home";
  EXPECT_TRUE(town.shown(flow.auctionBackPanel));

  flow.AuctionBuyCar();   // a second call finds the car taken
  EXPECT_EQ(town.store().get_int("Coins"), 100000 - flow.auctionStartAmount - bid);
}

TEST(AuctionFlow, TheComputerLimitIsTheOpeningPricePlusATruncatedFifth) {
  struct Case { int prise; int limit; const char* shown; };
  // 999 shows the truncation: 999 * 20 / 100 is 199, not 199.8, so the limit is 1198. 10000
  // divides evenly and gives 12000.
  for (const Case& c : {Case{10000, 12000, "10000 $"}, Case{999, 1198, "999 $"}}) {
    Town town;
    open_hall(town);
    // The price has to be replaced before the player sits, because the opening bid and the limit
    // are taken from it when the lot opens.
    town.gm().car(3).prise = c.prise;
    AuctionFlow& flow = town.flow<AuctionFlow>();
    sit_and_wait_for_lot(town, flow);
    EXPECT_EQ(flow.bidStartPercentageValue, c.limit);
    EXPECT_EQ(town.text(flow.AuctionbidValueText), c.shown);
  }
}

// The computer bids of one lot the player leaves alone: their times and new bids.
struct ComputerBids {
  // Parallel lists: at[i] is the game time at which the bid bids[i] was seen.
  std::vector<double> at;
  std::vector<int> bids;
  std::string winner;
};

// Opens the first lot in a new town with the given seed, then steps one tick at a time and notes
// each change of the current bid until the lot closes. Single ticks matter: a longer step would
// blur the times and could merge two bids into one. The new town on each call is what makes two
// runs with one seed comparable.
ComputerBids play_lot_alone(std::uint64_t seed) {
  Town town({.seed = seed, .echo_log = false});
  open_hall(town);
  AuctionFlow& flow = town.flow<AuctionFlow>();
  sit_and_wait_for_lot(town, flow);
  ComputerBids out;
  const CarData& car = town.gm().car(3);
  // Starts at the opening price, so that the price itself is not recorded as a bid.
  int last = flow.startBidValue;
  while (town.gm().timerstart) {
    town.ticks(1);
    if (flow.startBidValue != last) {
      last = flow.startBidValue;
      out.at.push_back(town.world.time().time);
      out.bids.push_back(last);
    }
  }
  out.winner = town.text(flow.nameText[static_cast<std::size_t>(car.carNameAmount)]);
  return out;
}

TEST(AuctionFlow, ComputerBidsComeThreeToFiveSecondsApartUpToTheirLimitAndRepeatWithTheSeed) {
  const ComputerBids first = play_lot_alone(4);
  // Two bids are the minimum: the loop below compares neighbours, and a later check reads the last
  // bid but one.
  ASSERT_GE(first.bids.size(), 2u);
  for (std::size_t i = 1; i < first.at.size(); ++i) {
    EXPECT_GE(first.at[i] - first.at[i - 1], 3.0 - 1e-6);
    // A bid is noticed only on a tick, so the upper bound allows one sixtieth of a second beyond
    // the five.
    EXPECT_LE(first.at[i] - first.at[i - 1], 5.0 + 1.0 / 60.0);
  }
  // For car 3 the limit is 18500 + 3700 = 22200. The final bid must lie from 22200 up to but not
  // including 24700, and the one before it must still be under 22200.
  const int limit = 18500 + 18500 * 20 / 100;
  EXPECT_GE(first.bids.back(), limit) << "the bid that crosses the limit is the last";
  EXPECT_LT(first.bids.back(), limit + 2500);
  EXPECT_LT(first.bids[first.bids.size() - 2], limit);
  EXPECT_NE(first.winner, "Player");

  const ComputerBids again = play_lot_alone(4);
  EXPECT_EQ(again.bids, first.bids);
  // Exact equality of the times is intended: the same seed and the same ticks must give identical
  // values, not merely close ones.
  EXPECT_EQ(again.at, first.at);
  EXPECT_EQ(again.winner, first.winner);
}

TEST(AuctionFlow, CoinsNeverGoNegative) {
  Town town;
  AuctionFlow& flow = town.flow<AuctionFlow>();
  const CarData& car = town.gm().car(3);
  // Once the fee is paid, the balance is exactly the price plus the smallest raise. That puts the
  // two bids below on either side of the edge: raise 1 is refused, raise 0 is accepted.
  open_hall(town, 7, 12.0, flow.auctionStartAmount + car.prise + car.bidPrice[0]);
  sit_and_wait_for_lot(town, flow);
  flow.BidButton(1);   // the raise is above the coins
  EXPECT_EQ(flow.startBidValue, car.prise);
  EXPECT_TRUE(town.shown(CarCustomizationUI::instance->notEnoughCoinsAlert));
  flow.BidButton(0);   // exactly the coins
  EXPECT_EQ(flow.startBidValue, car.prise + car.bidPrice[0]);

  // The coins fall below the bid before the lot closes: the car goes to the bidders.
  town.store().set_int("Coins", 10);
  flow.BidButton(0);
  // The lot is marked as running by hand and closed directly, so the outcome depends on the 10
  // coins alone and not on a computer bid that might arrive during a wait.
  town.gm().timerstart = true;
  flow.CloseLot();
  EXPECT_EQ(town.store().get_int("Coins"), 10);
  EXPECT_EQ(town.store().get_string(car.saveCarBuy), "");
  // A sale to the computer bidders is saved under its own key, apart from the player's, which must
  // stay empty.
  EXPECT_EQ(town.store().get_string(car.AuctionAiCarBuy), "Buy");
}

// A car taken at the auction never goes back to its seller: the computer bidders' win
// stays gone after a reload, the player's waits where it was won.
TEST(AuctionFlow, ACarTakenAtTheAuctionStaysTakenAfterAReload) {
  Town town;
  open_hall(town);
  AuctionFlow& flow = town.flow<AuctionFlow>();
  sit_and_wait_for_lot(town, flow);
  while (town.gm().timerstart) town.ticks(1);   // the bidders take car 3
  ASSERT_EQ(town.store().get_string(town.gm().car(3).AuctionAiCarBuy), "Buy");
  flow.AuctionStart();
  // The player is still seated, so this wait leaves out the 1.5 s of fade that the first lot
  // needed.
  town.seconds(flow.startCountdown + AuctionFlow::kGateOpen + AuctionFlow::kRollOn + 0.2);
  ASSERT_EQ(flow.auctionTempValue, 4);
  flow.BidButton(3);
  town.seconds(5.1);
  ASSERT_TRUE(car_records::owned(town.gm(), 4));
  EXPECT_TRUE(car_records::won_at_auction(town.gm(), 4));
  EXPECT_FALSE(car_records::won_at_auction(town.gm(), 3));
  // Kept as a copy, because the reload below replaces the car's object.
  const Vec3 won_at = town.car(4).position();
  // Either a visible seller or a visible buying point counts as the seller being there. The lambda
  // asks town.gm() at each call, so it also works after the reload, when the controller is a new
  // object.
  const auto seller_there = [&](int car) {
    return town.shown(town.gm().buyer[static_cast<std::size_t>(car)]) ||
           town.shown(town.gm().carBuyPoints[static_cast<std::size_t>(car)]);
  };
  EXPECT_FALSE(seller_there(3)) << "the sellers sold at the auction and left";
  EXPECT_FALSE(seller_there(4));

  town.load();
  town.seconds(0.2);
  EXPECT_FALSE(seller_there(3));
  EXPECT_FALSE(seller_there(4));
  EXPECT_TRUE(seller_there(5));
  EXPECT_FALSE(town.car(3).active_self()) << "not back at its seller's";
  // Car 3 is gone for good and car 4 is not: a car lost to the bidders disappears, one that the
  // player won stays in the town.
  EXPECT_TRUE(car_records::gone_for_good(town.gm(), 3));
  EXPECT_TRUE(town.car(4).active_self());
  EXPECT_FALSE(car_records::gone_for_good(town.gm(), 4));
  EXPECT_NEAR(glm::distance(town.car(4).position(), won_at), 0.0f, 0.1f) << "where it was won, for the tow";
  EXPECT_TRUE(town.car(5).active_self()) << "a car not yet lotted stays with its seller";
  EXPECT_FALSE(car_records::gone_for_good(town.gm(), 5));
}

// Leaving after the auction closes the day clock's auction day too: the window's
// label and countdown stay gone while the hall's hours still run.
TEST(AuctionFlow, LeavingClosesTheDayClocksAuctionDay) {
  Town town;
  // A named office's auction day: the day clock reads the day at the scene's start.
  town.store().set_int("FirsttimeDoorOpen", 1);
  town.store().set_int("DayCount", 7);
  town.load();
  open_hall(town);
  AuctionFlow& flow = town.flow<AuctionFlow>();
  town.seconds(1);
  ASSERT_TRUE(town.shown(town.gm().auctionTExt));
  // The check is made on the label's parent, since that box is what gets hidden together with the
  // text.
  const ObjectId countdown_box = town.world.get(UISample::_instance->auctionTimetext).parent();
  ASSERT_TRUE(town.shown(countdown_box));
  sit_and_wait_for_lot(town, flow);
  EXPECT_FALSE(UISample::_instance->startAuction) << "seated, the day no longer runs the window";
  EXPECT_FALSE(town.shown(countdown_box));
  flow.AuctionOff();
  town.seconds(1);
  EXPECT_FALSE(UISample::_instance->startAuction);
  EXPECT_FALSE(town.shown(town.gm().auctionTExt));
  EXPECT_FALSE(town.shown(countdown_box));
  EXPECT_TRUE(town.shown(AuctionWeekTimer::instance->auctiontimeImage));
  // 532800 s is 6 * 86400 + 4 * 3600. The tolerance of 5 leaves room for countdown ticks during
  // the second just waited.
  EXPECT_NEAR(town.store().get_float("RemainingTime"), 532800.0f, 5.0f) << "6 days 4 h again";
  EXPECT_TRUE(AuctionWeekTimer::instance->ticking());
}

TEST(AuctionFlow, StandingUpAndSittingAgainResumesOnlyTheOpenLot) {
  Town town;
  open_hall(town);
  AuctionFlow& flow = town.flow<AuctionFlow>();
  sit_and_wait_for_lot(town, flow);
  flow.BidButton(0);
  const int bid = flow.startBidValue;
  flow.AuctionBack();
  EXPECT_TRUE(flow.auctionBack);
  EXPECT_TRUE(flow.auctionAlreadystart);
  EXPECT_FALSE(town.shown(flow.auctionBidingPanel));
  EXPECT_TRUE(flow.seat_offered()) << "back to a running auction";

  // Day 1 at 16:00 would refuse a new auction, so being seated again depends on the one still
  // running. The coins are passed back in because open_hall would otherwise reset them to 100000.
  open_hall(town, 1, 16.0, town.store().get_int("Coins"));   // the hall's hours are over
  const int coins = town.store().get_int("Coins");
  flow.ChairSit();
  EXPECT_EQ(town.store().get_int("Coins"), coins - flow.auctionStartAmount) << "every seating pays the fee";
  // The fade and a little slack are enough here: the lot is already open, so there is no
  // countdown, gate or roll to wait for.
  town.seconds(1.6);
  EXPECT_TRUE(town.shown(flow.auctionBidingPanel));
  // At least, not exactly, the old bid: the computer bidders may raise it while the player is
  // away.
  EXPECT_GE(flow.startBidValue, bid) << "the open lot goes on where it was";
  EXPECT_EQ(flow.auctionTempValue, 3);

  // Its close: the next car's lot opens at its own price.
  flow.BidButton(3);
  town.seconds(5.1);
  flow.AuctionStart();
  town.seconds(AuctionFlow::kGateOpen + AuctionFlow::kRollOn + 0.2);
  ASSERT_EQ(flow.auctionTempValue, 4);
  EXPECT_EQ(flow.startBidValue, town.gm().car(4).prise);
  flow.AuctionStart();
  EXPECT_FALSE(flow.presenting) << "ignored while a lot is open";
}

}  // namespace
}  // namespace dealership
