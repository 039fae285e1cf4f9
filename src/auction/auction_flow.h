// AuctionFlow: the auction hall, a part of GameManager (published.h): it sits on the
// GameManager object and its members are reached as GameManager's.
//
// Offers: taking a seat for the fee (ChairSit: only while the hall is open or to go
// back to a running auction, and only when a car can be presented; otherwise nothing is
// charged), the week's line-up by "weekcount", presenting the next car (AuctionStart,
// StartTimerBar: the start countdown, its gate, the roll onto the stage), the lot
// (BidingStart, the four bid buttons BidButton 0..3, BIDIncrease, the computer bids
// AICallforBid), closing it when the bar fills (CloseLot, called by GameManager's
// per-frame check: AuctionBuyCar for the player, "Buy" under AuctionAiCarBuy for a
// computer bidder), standing up (AuctionBack) and leaving (AuctionOff).
// Coins never go below 0: a raise needs coins for the new bid, and a win the player
// can no longer pay goes to the computer bidders.
// Does not offer: the week countdown (AuctionWeekTimer), the hall's day and hours
// (hall_hours.h), taking a won car home (the tow flow, from auctioncarMovePanel).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/auction_lot.h"
#include "platform/scene/object.h"

namespace dealership {

class GameManager;
struct CarData;

namespace keys {
inline constexpr std::string_view weekcount = "weekcount";
}

class AuctionFlow final : public Component, public AuctionLot {
  DEALERSHIP_COMPONENT(AuctionFlow)
 public:
  static constexpr std::size_t kBidButtons = 4;
  static constexpr std::size_t kLots = 3;
  static constexpr int kLimitPercent = 20;            // computer bids stop at base + 20 %
  static constexpr double kSeatFade = 1.5;            // game seconds
  static constexpr double kStandFade = 2.0;           // game seconds
  static constexpr double kGateOpen = 0.5;            // real seconds before the car rolls
  static constexpr double kRollOn = 2.0;              // real seconds before the lot opens
  static constexpr float kStageReach = 0.1f;          // metres
  static constexpr double kAfterRoll = 0.5;           // game seconds on the stage before it ends

  // --- scene values (assets/town.json "auction") ----------------------------------
  int auctionStartAmount = 0;                         // coins: the entry fee
  std::vector<std::array<int, kLots>> lineUps;        // by "weekcount" 1, 2, ...
  float startCountdown = 4.0f;                        // real seconds
  float bidWaitMin = 3.0f, bidWaitMax = 5.0f;         // game seconds between computer bids

  // --- state --------------------------------------------------------------------
  bool auctionAlreadystart = false;   // the player stood up during this scene's auction
  bool auctionBack = true;            // the player is not seated
  int soldcount = 0;                  // taken cars met while looking for the next car
  int currentBidcar = -1, auctionTempValue = -1;   // catalogue index of the car on stage
  int startBidValue = 0;              // coins: the lot's current bid
  int bidStartPercentageValue = 0;    // coins: the computer bidders' limit
  bool presenting = false;            // a car is being brought onto the stage
  bool weekOver = false;              // no car of the line-up is left

  // --- scene objects ------------------------------------------------------------
  ObjectId auctioStartCount;                     // the start countdown label
  std::vector<ObjectId> auctionGates;            // one per lot: Animator, its door the first child
  std::vector<ObjectId> auctionGateCameras;
  ObjectId auctionCamera, playerCamera;
  ObjectId auctionPeople;                        // the seated crowd and bidders
  ObjectId auctionSitPanel, auctionSitBtn;       // the seat prompt and its confirmation
  ObjectId playerSitPointInAuction, playerPositionAfterAuction;
  ObjectId noCarAvailbleForAuctionPanel, noCarLeaveBtn;
  ObjectId auctionBackPanel;
  ObjectId auctionBidingPanel;
  ObjectId AuctionOriginalValueText, AuctionbidValueText, auctionCarNameText;
  std::vector<ObjectId> auctionBidButton;        // four; the first child holds the label
  std::vector<ObjectId> nameText;                // by carNameAmount: the last bidder's name
  std::vector<ObjectId> acutionAi;               // the computer bidders (Aibiding)
  std::vector<ObjectId> afterAuctionPoint;       // by TowadsAuctionPoint.id
  ObjectId auctionStage;

  // --- operations -----------------------------------------------------------------
  void ChairSit();
  void AuctionStart();
  void StartTimerBar(float duration);
  void BidingStart(int a);
  void BidButton(int k);
  void BIDIncrease(int a);
  void AuctionBuyCar();
  void AuctionBack();
  void AuctionOff();
  void CloseLot() override;

  // Whether taking the seat now would be accepted (the prompt's button follows it).
  bool seat_offered() const;
  // The line-up "weekcount" `week` presents (empty when there is none).
  const std::array<int, kLots>* line_up(int week) const;
  // A car already gone: owned by the player or taken by a computer bidder.
  bool taken(int car) const;

  static void describe(Describe<AuctionFlow>& d);

 private:
  GameManager& gm() const;
  CarData* lot_car();
  bool returning() const;
  int first_free(const std::array<int, kLots>& cars) const;
  void refuse_seat_without_car();
  void begin_week();
  void set_up_line_up(int week);
  void charge_fee();
  void sit_down();
  void stand_up();
  void close_auction_day();
  void end_week();
  void show_start_count(float seconds);
  void set_bid_buttons(bool interactable);
  void show_selected(int k);
  void set_lot_label(const std::string& name);
  void give_to_computer(int car);
  void seller_leaves(int car);
  void clear_lot_texts();
  Sequence SeatFade();
  Sequence StandFade();
  Sequence Presentation();
  Sequence AICallforBid();

  int lot_opened_for_ = -1;   // the car whose lot BidingStart opened last
  bool player_bid_ = false;   // the player raised this lot
};

}  // namespace dealership
