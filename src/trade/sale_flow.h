// SaleFlow: listing a parked car, the customers who come for listed cars, and the
// sale conversation with its bargaining and closing. A part of GameManager
// (published.h): it sits on the GameManager object and its members are reached as
// GameManager's.
//
// Offers: the price panel (PutOnSaleIndexGet, PutForSale, PriseSetForSaleCar,
// PutOnSaleSet, PutSaleforBagin, ExitSaleArea, RemoveOnSale, SalePutSplineremove),
// the arrival pass (CustomerSpawn) and the customers' contact hooks, the
// conversation (TalkToCustomer, SallerBarginToBuyer, NegotiationStartbuySaller,
// PutSallerOtherValue, RefuseCarBuyFroCustomer, SellCar) and the after-sale steps;
// at start, the first arrival pass.
// The conversation works on one car fixed when it opens; a sale works on the car
// it captured when SellCar was pressed. The asking price of a listed car is saved
// under its finalPutOnSale key + "Prise", so it survives a restart.
// Where: sale_listing.cpp (the price panel), customer_arrivals.cpp (customers),
// sale_talk.cpp (the conversation), sale_closing.cpp (SellCar, its steps from the
// captured offer to the payment, and the after-sale timeline), sale_describe.cpp.
// Does not offer: the panels themselves (scenes/sale_panels.cpp builds them).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "trade/auto_scroll.h"

#include "platform/scene/object.h"

namespace dealership {

class CarBuyCheck;
class CarPutSaleID;
class GameManager;
struct CarData;

class SaleFlow final : public Component {
  DEALERSHIP_COMPONENT(SaleFlow)
 public:
  struct NpcPercentage {
    std::vector<float> saleBuyerOfferPercentage;   // percent of the market value, may be < 0
  };

  // --- price panel ---
  float markeatValue = 0.0f;       // coins: the shown market value (125 %)
  float saleDiffValue = 0.0f;
  float saleProfitValue = 0.0f;
  int cout = 0;                    // non-final answers since the last listing
  ObjectId salePutValueSlider, expectedProfitText, originaprice1, salerMaxValueText, salePrise, originaprice,
      salePercentageImage, salePercentageText;
  ObjectId salePricePanel;         // the price panel

  // --- customers ---
  std::vector<std::string> customer;   // customer figure templates
  ObjectId customerSapwnaPoint, customerSapwnaPoint1;
  ObjectId talkCustomerBtn;
  int customerTalkid = -1;             // car of the touched waiting customer; -1 none
  std::vector<bool> customerSpawned;   // by car: a customer is on its way or waiting

  // --- conversation ---
  float Npcoffer = 0.0f;
  float sallerOtherValuel = 0.0f;
  float sallerBarginValue = 0.0f;
  float sallernegutationProfitValue = 0.0f;
  std::vector<NpcPercentage> npcPercentageValue;   // 0 first offers, 1 raises
  std::vector<std::string> carSaleBarnaningText;   // lines 0..4
  ObjectId scollerScript1;                         // the feed's AutoScroll object
  ObjectId saleTalkPanel, saleBarginPanel, saleBarginBtn, sellCarBtn, refuseCarBtn;
  ObjectId negotiateNPcBargin;
  ObjectId expectedProfitText1, NpcoriginValuetext, sallerOffetText, successRateforSaleText, npcOfferText;
  ObjectId saleoutcarPanel, saleOutPrice, part;
  int saleTalkCar = -1;    // the open conversation's car; -1 when none
  int soldCar = -1;        // the car of the sale in progress; -1 when none

  static constexpr double kArrivalDelay = 3.0;       // real seconds
  static constexpr int kFirstOfferTable = 0, kRaiseTable = 1;
  static constexpr int kSaleLines = 5;
  static constexpr int kFinalAfter = 2;              // non-final answers before a final offer
  static constexpr int kSalesTaskCount = 2, kSalesTask = 2;
  static constexpr int kSalesSumTask = 8, kSalesSum = 10000;
  static constexpr int kFullyCustomized = 6;
  static constexpr const char* kAskingSuffix = "Prise";
  // Saved daily-task keys: the day's sales, the sum of their asking prices, task 8 done.
  static constexpr std::string_view kSellCount = "Sellcarrdailytask";
  static constexpr std::string_view kSellSum = "sellcartotallamountcheckbuydailytaskset";
  static constexpr std::string_view kSellSumDone = "eightdailytasksetcheck";

  // --- listing ---
  void PutOnSaleIndexGet(int a);
  void PutForSale();
  void PriseSetForSaleCar();
  void PutOnSaleSet();
  void PutSaleforBagin();
  void ExitSaleArea();
  void RemoveOnSale();
  void SalePutSplineremove();
  float PercentageCalCulate(float value, float totallvalue);
  float PercentageCalCulateForsale(float value);

  // --- customers ---
  // Starts one arrival pass 3 real seconds from now.
  void CustomerSpawn();
  // A "Character" touched the waiting customer of car `id` / walked away from it.
  void CustomerContact(int id);
  void CustomerContactEnd(int id);

  // --- conversation ---
  void TalkToCustomer();
  int NPCFirstOffer(int percent);
  int NPCotherOffer(int percent);
  void SallerBarginToBuyer();
  void NegotiationStartbuySaller();
  void PutSallerOtherValue();
  void RefuseCarBuyFroCustomer();
  void SellCar();
  // Leaves the bargaining panel without proposing: the customer's offer stands.
  void CloseBargain();
  // Closes the conversation without a decision (the player walks off or closes it).
  void CloseSaleTalk();

  // The asking price of car `i`, restored from its saved key when memory lost it.
  int asking_price(int i);

  static void describe(Describe<SaleFlow>& d);

 protected:
  void start() override;

 private:
  // What a sale holds from the moment SellCar is pressed.
  struct Sale {
    int car = -1;
    int paid = 0;     // coins: the customer's offer
    int asking = 0;   // coins: the listed price, counted towards the sales sum
  };

  GameManager& manager() const;
  CarBuyCheck* car_check(int i);   // the car object's component, or nullptr
  Sequence customer_pass();
  Sequence DelayNextTalkForsaleCar(std::string msg, double time);
  Sequence say_as(ChatSpeaker who, std::string msg, double time);
  Sequence DelayAfterSale(int car);
  Sequence carReSpawn(int car);
  // A line said after `time` real seconds: the customer's unless a speaker is given.
  void say_later(const std::string& msg, double time);
  void say_later(const std::string& msg, double time, float value);
  void say_later(const ChatSpeaker& who, const std::string& msg, double time);
  bool spawn_customer(int i);
  void send_customers_home(int car);
  void set_asking_price(int i, int price);
  int draw(int table);
  bool talk_open() const { return saleTalkCar >= 0; }
  // --- TalkToCustomer's steps ---
  bool can_talk_about(int car);
  void show_talk_panel();
  void start_feed();
  void show_bargain(bool shown);
  // --- SellCar's steps, in their order ---
  std::optional<Sale> capture_sale();
  void celebrate_sale(int car);
  void count_sale_for_tasks();
  void report_sale(int car);
  void wipe_car(int car);
  void return_car_to_seller(int car);
  void stop_car(int car);
  void clear_listing(int car);
  void count_car_sold();
  void retire_auction_car(int car);
  void pay_player(int paid);
  void add_to_sales_sum(int asking);
  // --- DelayAfterSale's steps ---
  void take_car_off_lot(int car);
  void free_slots_of(int car);
  std::vector<CarPutSaleID*> slots_naming(int car);
  void end_sale();
};

}  // namespace dealership
