// PurchaseFlow: buying a car from its seller — the conversation and the car sheet,
// bargaining over the slider, the rewarded discount, paying, and the inspection
// bars. A part of GameManager (published.h): it sits on the GameManager object and
// its members are reached as GameManager's; its operations are the sheet's button
// handlers. The car in conversation is GameManager's `_tempValue`, which the driving
// flow shares.
//
// Offers: StartCommunication (SellerTalk: the garage's buy points and cars call it) /
// EndCommunication, GetCarDataOnSpecificID (opens the sheet), DelayNextTalkForBuyCar,
// BarGinStart, NegotiateSliderSet, UserOffer, BackToOfferPanel, RewardedDiscount
// (through the adverts service), BuyCar, RefuseBuyCar, inspectcheck and the per-frame
// fill of the inspection bars.
// Where: purchase_flow.cpp (meeting the seller, the sheet, the inspection bars),
// purchase_bargain.cpp (offers and the rewarded discount), purchase_closing.cpp (BuyCar
// and its steps, RefuseBuyCar), purchase_describe.cpp.
// Does not offer: the panels (scenes/purchase_panels.cpp builds them), the seller's
// walk (the seller's "BuyerMove" component, switched on after a purchase).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "garage/seller_talk.h"
#include "platform/scene/object.h"
#include "trade/auto_scroll.h"

namespace dealership {

class GameManager;
class Image;
struct CarData;

class PurchaseFlow final : public Component, public SellerTalk {
  DEALERSHIP_COMPONENT(PurchaseFlow)
 public:
  // --- objects (set by the panels) ---
  ObjectId barginStartBtn, carBuyPanel;
  ObjectId carPreview;   // the sheet's turning picture of the car (a ModelView)
  ObjectId carNameText, driveTrainText, bodytypeText, interiorColorText, eingineText, fuelTypeText,
      transmissionText, markeatvalueText, purchasePriceText, purchasePriceText1, buyCoinsBtn;
  ObjectId negotationBtn, negiationVideoBtn, userOfferBtn;
  ObjectId scollerScript, scroll;            // the purchase chat feed (one AutoScroll)
  ObjectId negotiate;                        // Slider 0..100
  ObjectId successRate, yourOffer, buyerMinimumOfferText;
  ObjectId buyCarThings, buyCarOfferThings, calCulator;
  std::vector<ObjectId> inspectImage;        // inspection prompt per catalogue index
  ObjectId inspectionfillimage, inspectionfillimage1;   // the two inspection bars (Image)

  // --- state ---
  int _buyValue = 0;               // coins: the asking price the buy button shows and BuyCar charges
  int minimumCarBuyValue = 0;      // coins
  float diffValue = 0.0f;          // coins above the minimum the slider spans
  float _totallTempValue = 0.0f;   // coins: the offer under the slider
  float _negotiateValue = 0.0f;    // coins: the slider's share of the span
  float amount = 0.0f;             // coins: the seller's counter before truncation
  int _offerCount = 0;             // offers since the sheet opened
  bool offerPending = false;       // an offer's reply is running: no next offer yet
  bool acceptPending = false;      // an accepted offer is being closed
  int acceptedOffer = 0;           // coins: the accepted offer, held from the moment of acceptance
  bool inspectionstart = false;    // the inspection bars are filling

  static constexpr int kMaxOffers = 3;
  static constexpr std::size_t kSplineHiddenOnSheet = 2;   // position in `splines`
  static constexpr double kPriceLineDelay = 0.5;    // real seconds
  static constexpr double kAcceptLineDelay = 0.1;
  static constexpr double kCounterLineDelay = 1.0;
  static constexpr double kOfferViewDelay = 1.5;
  static constexpr double kAcceptCloseDelay = 1.0;  // after kOfferViewDelay
  static constexpr int kDailyTaskCarEntry = 7;       // buying this car completes daily task 0
  static constexpr int kCarEntryTask = 0;
  static constexpr int kFirstPurchaseTask = 1;
  static constexpr float kInspectionDone = 0.9f;     // fill of the second bar
  static constexpr std::string_view kFirstPurchaseFlag = "sellanyonecardailytaskset";   // saved: 1 after the first purchase

  // The player reached the buy point (or the car) of catalogue entry a.
  void StartCommunication(int a) override;
  // The player left the buy point: the offer button goes.
  void EndCommunication();
  // Opens the car sheet for GameManager::_tempValue (not for an owned car, not while open).
  void GetCarDataOnSpecificID();
  // A sequence that puts msg + " " + value into the purchase feed `time` real seconds after it starts.
  Sequence DelayNextTalkForBuyCar(std::string msg, float time, float value);
  void BarGinStart();
  void NegotiateSliderSet();
  void UserOffer();
  void BackToOfferPanel();
  // Asks the adverts service for a rewarded advert; its reward cuts the price once per car.
  void RewardedDiscount();
  void BuyCar();
  void RefuseBuyCar();
  void Gurantednegotoation() {}
  // Starts filling the inspection bars.
  void inspectcheck();
  // Stops the fill and empties both bars; `hide_results` also hides their result lines.
  void empty_inspection_bars(bool hide_results);

  // Name of the saved flag telling that the rewarded discount was granted for a car.
  static std::string video_discount_key(const CarData& car);

  static void describe(Describe<PurchaseFlow>& d);

 protected:
  void update() override;

 private:
  // The name of the seller's delayed lines, stopped when the conversation ends.
  static constexpr std::string_view kTalkSequence = "DelayNextTalkForBuyCar";

  GameManager& manager() const;
  int car_id() const;   // the car in conversation
  Sequence delayed_line(std::string msg, double time);
  Sequence OfferSet();
  Sequence AcceptOffer(int no);
  Sequence BuyerOff(int id);
  void spawn(const ChatSpeaker& who, const std::string& text);
  void lock_offer(bool locked);
  void close_bargaining();
  void save_closed_bargain(const CarData& car, int price);
  void settle_pending_accept();
  void stop_conversation();
  // A seller offers car id now: in the catalogue, offered by a seller, not sold for good, not owned.
  bool for_sale(int id);
  bool sheet_open();
  void apply_video_discount(int id);
  void confirm_purchase(const CarData& car);
  void fill_inspection_bars();
  void write_inspection_results(Image& body_bar, Image& price_bar);

  // --- GetCarDataOnSpecificID's steps ---
  void reset_sheet();
  void show_car_details(const CarData& car);
  // The price the Buy button charges (_buyValue), on the button and the sheet's Price row.
  void show_price();
  void show_sheet(const CarData& car);
  void load_asking_price(const CarData& car);
  // --- UserOffer's two answers ---
  void accept_offer(const CarData& car, int offer);
  void counter_offer(const CarData& car, int offer);
  // --- BuyCar's steps ---
  bool can_pay();
  void charge_player();
  void report_purchase(const CarData& car);
  void record_ownership(const CarData& car);
  void close_sheet_after_purchase();
};

}  // namespace dealership
