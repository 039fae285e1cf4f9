// Closing a sale: SellCar and its steps, from the capture of the offer to the payment,
// and the after-sale timeline.
#include <algorithm>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "core/car_lists.h"
#include "core/car_keys.h"
#include "core/game_manager.h"
#include "core/money.h"
#include "core/sound_manager.h"
#include "core/play_modes.h"
#include "garage/car_buy_check.h"
#include "garage/car_put_sale_id.h"
#include "garage/car_records.h"
#include "garage/driving_flow.h"
#include "garage/player_actions.h"
#include "garage/slots.h"
#include "platform/packages/particles/particle_burst.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/world.h"
#include "platform/services/analytics.h"
#include "platform/services/log.h"
#include "platform/store/save_store.h"
#include "platform/text_format.h"
#include "platform/ui/widgets.h"
#include "progression/achievement_manager.h"
#include "progression/daily_task_report.h"
#include "trade/sale_flow.h"
#include "trade/sale_ui.h"

namespace dealership {
namespace {

constexpr double kPanelAfter = 1.5, kRemoveAfter = 0.5, kPanelFor = 3.5, kBackAfter = 2.0;   // real seconds
constexpr Vec3 kParked{0.0f, 10.0f, 0.0f};
constexpr Vec3 kCelebrationLift{0.0f, 1.5f, 0.0f};   // metres above the sold car's origin: its roof

}  // namespace

// The customer accepts: the sale holds its car and price, then pays and resets the car.
void SaleFlow::SellCar() {
  const std::optional<Sale> sale = capture_sale();
  if (!sale) return;
  celebrate_sale(sale->car);
  send_customers_home(sale->car);
  count_sale_for_tasks();
  report_sale(sale->car);
  wipe_car(sale->car);
  world().analytics().LogEvent("car_sell_" + manager().car(sale->car).carName);
  return_car_to_seller(sale->car);
  stop_car(sale->car);
  clear_listing(sale->car);
  count_car_sold();
  retire_auction_car(sale->car);
  start_sequence(DelayAfterSale(sale->car), "DelayAfterSale");
  pay_player(sale->paid);
  add_to_sales_sum(sale->asking);
}

std::optional<SaleFlow::Sale> SaleFlow::capture_sale() {
  GameManager& gm = manager();
  World& w = world();
  const int car = saleTalkCar;
  if (!talk_open() || soldCar >= 0 || !gm.carData.valid_index(car)) {
    w.log().warning("SellCar: no sale is open");
    return std::nullopt;
  }
  if (!car_records::owned(gm, car) || !car_records::on_sale(gm, car)) {
    w.log().warning("SellCar: " + gm.car(car).carName + " is not owned and listed");
    return std::nullopt;
  }
  if (!player_actions::take(gm, player_actions::Action::sell)) return std::nullopt;
  // The sale holds its car and price from here on; a second press finds no open sale.
  soldCar = car;
  const Sale sale{car, money::whole_coins(Npcoffer), asking_price(car)};
  CloseSaleTalk();
  w.set_active(talkCustomerBtn, false);
  return sale;
}

// The cue, and the burst over the sold car.
void SaleFlow::celebrate_sale(int car) {
  SoundManager::cue(&SoundManager::salecarClcik);
  GameObject* effect = world().find(part);
  if (!effect) return;
  if (const CarBuyCheck* check = car_check(car)) effect->set_position(check->object().position() + kCelebrationLift);
  effect->set_active(true);
  if (ParticleBurst* burst = effect->get_component<ParticleBurst>()) burst->play();
}

void SaleFlow::count_sale_for_tasks() {
  SaveStore& store = world().store();
  // A count already at the top (a hostile save) stays there rather than wrapping.
  const int sold = store.get_int(kSellCount);
  store.set_int(kSellCount, sold == std::numeric_limits<int>::max() ? sold : sold + 1);
  if (store.get_int(kSellCount) == kSalesTaskCount) complete_daily_task(world(), kSalesTask);
}

void SaleFlow::report_sale(int car) {
  World& w = world();
  SaveStore& store = w.store();
  const CarBuyCheck* check = car_check(car);
  const std::string name = check ? check->object().name : std::string();
  AchievementManager* a = AchievementManager::Instance;
  if (a && store.get_int(keys::repair(name)) == 1 && a->damagedCarsRepairedAndSold == 0) {
    a->damagedCarsRepairedAndSold = 1;
    a->CheckAchievements();
  }
  if (a && store.get_int(name + "customizefull") == kFullyCustomized && a->customizedCarsSoldful == 0) {
    a->customizedCarsSoldful = 1;
    a->CheckAchievements();
  }
  sale_ui::call_if_present(w, "CustomizationSlider", "OnCarSold", {name});
}

void SaleFlow::wipe_car(int car) {
  SaveStore& store = world().store();
  const CarBuyCheck* check = car_check(car);
  if (!check) return;
  for (const std::string* key : {&check->markeatvleustring, &check->positionx, &check->postiony, &check->poistionz,
                                 &check->rotationx, &check->rotationy, &check->rotationz}) {
    store.delete_key(*key);
  }
  store.delete_key(keys::firstcheckid(check->object().name));
  store.delete_key(check->object().name + "inspectionchec");
}

// The seller is back at its place with its buy point, ready to sell the car again; a
// car won at the auction has no seller to go back to.
void SaleFlow::return_car_to_seller(int car) {
  GameManager& gm = manager();
  World& w = world();
  if (car_records::won_at_auction(gm, car)) return;
  if (GameObject* seller = w.find(car_entry(gm.buyer, car))) {
    if (const GameObject* home = w.find(car_entry(gm.buyerStartPoint, car))) {
      seller->set_position(home->position());
      seller->set_rotation(home->rotation());
    }
    if (Component* agent = seller->get_component("NavAgent")) agent->set_enabled(false);
    seller->set_active(true);
  }
  w.set_active(car_entry(gm.carBuyPoints, car), true);
}

// The sold car stands still with a real body, at factory settings and undamaged.
void SaleFlow::stop_car(int car) {
  CarBuyCheck* check = car_check(car);
  GameObject* body = check ? &check->object() : nullptr;
  if (!body) return;
  RigidBody* rb = body->get_component<RigidBody>();
  if (rb) rb->set_kinematic(false);
  if (CarController* drive = body->get_component<CarController>()) {
    drive->set_enabled(false);
    drive->throttle_input = 0.0f;
    drive->brake_input = 0.0f;
  }
  if (rb) rb->stop();
  sale_ui::call_if_present(world(), *body, "CarCustomizer", "ResetToFactoryDefault");
  sale_ui::call_if_present(world(), *body, "CompleteCarDamageSystem", "RepairCar");
}

// The catalogue entry and its saved keys forget the dealer: the car is a seller's again.
void SaleFlow::clear_listing(int car) {
  SaveStore& store = world().store();
  CarData& c = manager().car(car);
  if (const CarBuyCheck* check = car_check(car)) c.markeatValue = check->markeatvalue;
  c.repairArea = c.putOnSale = c.removefromSaleArea = c.finalPutOnSaledummy = false;
  for (const std::string* key : {&c.garageSlotEntryCheck, &c.finalPutOnSale, &c.saveCarBuy, &c.garageSlot, &c.carBuyPrise}) {
    store.delete_key(*key);
  }
  store.delete_key(c.finalPutOnSale + kAskingSuffix);
  store.set_int(c.finalPutOnSale, 0);
  // Its slot is free in the save with the rest of the sale, so a restart before the car
  // leaves the lot finds no slot held by a car that is back at its seller.
  for (CarPutSaleID* slot : slots_naming(car)) store.delete_key(slot->equippedCarKey1);
}

void SaleFlow::count_car_sold() {
  if (AchievementManager* a = AchievementManager::Instance) {
    ++a->carsSold;
    a->CheckAchievements();
  }
}

// An auction car sold once is gone for good.
void SaleFlow::retire_auction_car(int car) {
  const CarBuyCheck* check = car_check(car);
  if (check && check->auctionCar != AuctioCar::normal) world().store().set_int(check->saleOutSave, 1);
}

void SaleFlow::pay_player(int paid) {
  World& w = world();
  SaveStore& store = w.store();
  w.log().info("SaleOutPrice " + format_number(paid));
  set_label(w, saleOutPrice, format_number(paid));
  money::add_coins(store, paid);
  manager().UpdateAmount(0);
}

void SaleFlow::add_to_sales_sum(int asking) {
  SaveStore& store = world().store();
  const int sum = money::add(store.get_int(kSellSum), asking);
  store.set_int(kSellSum, sum);
  if (sum >= kSalesSum && store.get_int(kSellSumDone) == 0) {
    complete_daily_task(world(), kSalesSumTask);
    store.set_int(kSellSumDone, 1);
  }
}

// After the sale: the sold panel, the car off the lot and its slot free, then back to walking.
Sequence SaleFlow::DelayAfterSale(int car) {
  co_await wait_real_seconds(kPanelAfter);
  world().set_active(saleoutcarPanel, true);
  co_await wait_real_seconds(kRemoveAfter);
  take_car_off_lot(car);
  free_slots_of(car);
  start_sequence(carReSpawn(car), "carReSpawn");
  co_await wait_real_seconds(kPanelFor);
  end_sale();
}

void SaleFlow::take_car_off_lot(int car) {
  World& w = world();
  // Its Sale button goes with it: a sold car has no price panel.
  if (DrivingFlow* driving = manager().flow<DrivingFlow>()) driving->withdraw_sale(car);
  if (CarBuyCheck* check = car_check(car)) {
    check->object().set_active(false);
    check->object().set_position(kParked);
    // The market-value mirror ran until now; the car comes back at its first value.
    w.store().delete_key(check->markeatvleustring);
  }
  if (const GameObject* point = w.find(car_entry(manager().customerMovePoint, car))) {
    if (CarPutSaleID* slot = point->parent_object() ? point->parent_object()->get_component<CarPutSaleID>() : nullptr) {
      slot->equipSlot = false;
      slot->putSaleSlot = false;
    }
  }
}

// Every slot that still names the car, open or locked, whether or not take_car_off_lot
// cleared it already (slots::holding asks only claimed open slots).
std::vector<CarPutSaleID*> SaleFlow::slots_naming(int car) {
  GameManager& gm = manager();
  const CarBuyCheck* check = car_check(car);
  std::vector<CarPutSaleID*> named;
  for (std::size_t i = 0; check && i < gm.towPoints.size(); ++i) {
    CarPutSaleID* slot = slots::at(gm, i);
    if (slot && slot->equippedCarID1 == check->id) named.push_back(slot);
  }
  return named;
}

void SaleFlow::free_slots_of(int car) {
  for (CarPutSaleID* slot : slots_naming(car)) {
    world().log().info("UnEquipedAllbuySlots");
    slot->Release();
  }
}

// The next sale may start once the panel is gone.
void SaleFlow::end_sale() {
  World& w = world();
  w.set_active(saleoutcarPanel, false);
  if (ParticleBurst* burst = w.component<ParticleBurst>(part)) burst->stop();
  w.set_active(part, false);
  show_mode(w, manager().controls, PlayMode::walking, true);
  soldCar = -1;
}

Sequence SaleFlow::carReSpawn(int car) {
  co_await wait_real_seconds(kBackAfter);
  CarBuyCheck* check = car_check(car);
  if (check && check->auctionCar == AuctioCar::normal && !car_records::gone_for_good(manager(), car)) {
    check->object().set_active(true);
  }
}

}  // namespace dealership
