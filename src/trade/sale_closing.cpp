// Closing a sale: payment, reports, wiping the car's keys and the after-sale timeline.
#include <string_view>

#include "core/car_keys.h"
#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "garage/car_buy_check.h"
#include "garage/car_put_sale_id.h"
#include "garage/car_records.h"
#include "garage/slots.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/world.h"
#include "platform/services/analytics.h"
#include "platform/services/log.h"
#include "platform/store/save_store.h"
#include "platform/text_format.h"
#include "platform/ui/widgets.h"
#include "progression/achievement_manager.h"
#include "trade/sale_flow.h"
#include "trade/sale_ui.h"

namespace dealership {
namespace {

constexpr double kPanelAfter = 1.5, kRemoveAfter = 0.5, kPanelFor = 3.5, kBackAfter = 2.0;   // real seconds
constexpr Vec3 kParked{0.0f, 10.0f, 0.0f};
constexpr std::string_view kSellCount = "Sellcarrdailytask";
constexpr std::string_view kSellSum = "sellcartotallamountcheckbuydailytaskset";
constexpr std::string_view kSellSumDone = "eightdailytasksetcheck";
constexpr std::size_t kWalkingControls = 1;

void complete_task(World& w, int id) {
  if (!sale_ui::call_if_present(w, "DailyTasksManager", "CompleteTask", {format_number(id)})) {
    w.log().info("daily task " + format_number(id) + " done");
  }
}

}  // namespace

void SaleFlow::SellCar() {
  GameManager& gm = self();
  World& w = gm.world();
  SaveStore& store = w.store();
  const int car = saleTalkCar;
  if (!talk_open() || soldCar >= 0 || !gm.carData.valid_index(car)) {
    w.log().warning("SellCar: no sale is open");
    return;
  }
  CarData& c = gm.car(car);
  if (!car_records::owned(gm, car) || !car_records::on_sale(gm, car)) {
    w.log().warning("SellCar: " + c.carName + " is not owned and listed");
    return;
  }
  // The sale holds its car and price from here on; a second press finds no open sale.
  soldCar = car;
  const int paid = std::max(0, static_cast<int>(Npcoffer));
  const int asking = asking_price(car);
  CloseSaleTalk();
  w.set_active(talkCustomerBtn, false);

  SoundManager::cue(&SoundManager::salecarClcik);
  w.set_active(part, true);
  send_customers_home(car);
  store.set_int(kSellCount, store.get_int(kSellCount) + 1);
  if (store.get_int(kSellCount) == kSalesTaskCount) complete_task(w, kSalesTask);

  CarBuyCheck* check = car_check(car);
  GameObject* body = check ? &check->object() : nullptr;
  if (RigidBody* rb = body ? body->get_component<RigidBody>() : nullptr) rb->set_kinematic(false);
  report_sale(car);
  wipe_car(car);
  w.analytics().LogEvent("car_sell_" + c.carName);
  if (static_cast<std::size_t>(car) < gm.buyer.size()) {
    if (GameObject* seller = w.find(gm.buyer[static_cast<std::size_t>(car)])) {
      if (const GameObject* home = static_cast<std::size_t>(car) < gm.buyerStartPoint.size()
                                       ? w.find(gm.buyerStartPoint[static_cast<std::size_t>(car)])
                                       : nullptr) {
        seller->set_position(home->position());
        seller->set_rotation(home->rotation());
      }
      if (Component* agent = seller->get_component("NavAgent")) agent->set_enabled(false);
      seller->set_active(true);
    }
    if (static_cast<std::size_t>(car) < gm.carBuyPoints.size()) w.set_active(gm.carBuyPoints[static_cast<std::size_t>(car)], true);
  }
  if (CarController* drive = body ? body->get_component<CarController>() : nullptr) {
    drive->set_enabled(false);
    drive->throttle_input = 0.0f;
    drive->brake_input = 0.0f;
  }
  if (RigidBody* rb = body ? body->get_component<RigidBody>() : nullptr) rb->stop();
  if (body) {
    sale_ui::call_if_present(w, *body, "CarCustomizer", "ResetToFactoryDefault");
    sale_ui::call_if_present(w, *body, "CompleteCarDamageSystem", "RepairCar");
  }
  if (check) c.markeatValue = check->markeatvalue;
  c.repairArea = c.putOnSale = c.removefromSaleArea = c.finalPutOnSaledummy = false;
  for (const std::string* key : {&c.garageSlotEntryCheck, &c.finalPutOnSale, &c.saveCarBuy, &c.garageSlot, &c.carBuyPrise}) {
    store.delete_key(*key);
  }
  store.delete_key(c.finalPutOnSale + kAskingSuffix);
  store.set_int(c.finalPutOnSale, 0);
  if (AchievementManager* a = AchievementManager::Instance) {
    ++a->carsSold;
    a->CheckAchievements();
  }
  if (check && check->auctionCar != AuctioCar::normal) store.set_int(check->saleOutSave, 1);
  gm.start_sequence(DelayAfterSale(car), "DelayAfterSale");
  w.log().info("SaleOutPrice " + format_number(paid));
  set_label(w, saleOutPrice, format_number(paid));
  store.set_int(keys::Coins, store.get_int(keys::Coins) + paid);
  gm.UpdateAmount(0);
  const int sum = store.get_int(kSellSum) + asking;
  store.set_int(kSellSum, sum);
  if (sum >= kSalesSum && store.get_int(kSellSumDone) == 0) {
    complete_task(w, kSalesSumTask);
    store.set_int(kSellSumDone, 1);
  }
}

void SaleFlow::report_sale(int car) {
  World& w = self().world();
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
  SaveStore& store = self().world().store();
  const CarBuyCheck* check = car_check(car);
  if (!check) return;
  for (const std::string* key : {&check->markeatvleustring, &check->positionx, &check->postiony, &check->poistionz,
                                 &check->rotationx, &check->rotationy, &check->rotationz}) {
    store.delete_key(*key);
  }
  store.delete_key(keys::firstcheckid(check->object().name));
  store.delete_key(check->object().name + "inspectionchec");
}

Sequence SaleFlow::DelayAfterSale(int car) {
  GameManager& gm = self();
  World& w = gm.world();
  co_await wait_real_seconds(kPanelAfter);
  w.set_active(saleoutcarPanel, true);
  co_await wait_real_seconds(kRemoveAfter);
  CarBuyCheck* check = car_check(car);
  if (check) {
    check->object().set_active(false);
    check->object().set_position(kParked);
    // The market-value mirror ran until now; the car comes back at its first value.
    w.store().delete_key(check->markeatvleustring);
  }
  const auto at = static_cast<std::size_t>(car);
  if (const GameObject* point = at < gm.customerMovePoint.size() ? w.find(gm.customerMovePoint[at]) : nullptr) {
    if (CarPutSaleID* slot = point->parent_object() ? point->parent_object()->get_component<CarPutSaleID>() : nullptr) {
      slot->equipSlot = false;
      slot->putSaleSlot = false;
    }
  }
  for (std::size_t i = 0; i < gm.towPoints.size(); ++i) {
    CarPutSaleID* slot = slots::at(gm, i);
    if (!slot || !check || slot->equippedCarID1 != check->id) continue;
    w.log().info("UnEquipedAllbuySlots");
    slot->Release();
  }
  gm.start_sequence(carReSpawn(car), "carReSpawn");
  co_await wait_real_seconds(kPanelFor);
  w.set_active(saleoutcarPanel, false);
  w.set_active(part, false);
  if (gm.controls.size() > kWalkingControls) w.set_active(gm.controls[kWalkingControls], true);
  soldCar = -1;
}

Sequence SaleFlow::carReSpawn(int car) {
  co_await wait_real_seconds(kBackAfter);
  CarBuyCheck* check = car_check(car);
  if (check && check->auctionCar == AuctioCar::normal) check->object().set_active(true);
}

}  // namespace dealership
