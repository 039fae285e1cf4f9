/*
 * Collects the keys under which the game stores its values: a fixed list, and keys formed from a
 * car, a car name, a damage id or a save slot. Each formed key is paired with a text that shows
 * how it is put together, so a message can name the rule as well as the result. The keys come from
 * the constants and helpers of the code that owns them.
 */
#include "scenes/game_store_keys.h"

#include "auction/auction_week_timer.h"
#include "core/car_data.h"
#include "core/car_keys.h"
#include "core/day_keys.h"
#include "menu/settings_keys.h"
#include "progression/achievement_manager.h"
#include "trade/inspection.h"
#include "trade/purchase_flow.h"
#include "trade/sale_flow.h"
#include "platform/packages/vehicle/car_damage.h"
#include "scenes/workshop_data.h"
#include "workshop/complete_car_damage_system.h"
#include "workshop/shop/repair_shop_flow.h"
#include "workshop/shop/trigger_colider.h"

namespace dealership {

// Built on the first call and shared afterwards. The entries are views, so each must point at text
// that lives as long as the program.
const std::vector<std::string_view>& fixed_store_keys() {
  static const std::vector<std::string_view> fixed = {
      keys::Coins, keys::Diamond, keys::weatherSet, keys::firstimeeraningAchivemnet, keys::fifthtatirial,
      keys::eighttimetaturial, keys::seventhtaturial, keys::thirdtimecutscene, keys::FirsttimeDoorOpen,
      keys::firsttatotial, keys::secondtatoral, keys::ReapirShopdailytaskforset, keys::DayCount, keys::RemainingTime,
      keys::MobileControls, keys::SetQuality, keys::MeterKm, keys::MasterVolume, keys::FirstTimeEnter,
      PurchaseFlow::kFirstPurchaseFlag, SaleFlow::kSellCount, SaleFlow::kSellSum, SaleFlow::kSellSumDone,
      firstimeinspectiuoncheck::kShownKey, keys::DayCount, keys::AutionStartTimesaveAmount, keys::SleeptimeStart,
      keys::TimeSave, keys::SavedText, AchievementManager::kDayOneCompletedKey, RepairShopFlow::kPendingRepair,
      TriggerColider::kEnterTaskKey, TriggerColider::kEntranceSlotFill,
  };
  return fixed;
}

std::vector<FormedKey> formed_keys(const CarData& car) {
  // The label takes the suffix from the constant and follows a change to it; the other labels here
  // spell the rule out by hand and must be edited along with their helpers.
  return {{car.finalPutOnSale + SaleFlow::kAskingSuffix, "finalPutOnSale + \"" + std::string(SaleFlow::kAskingSuffix) + "\""},
          {PurchaseFlow::video_discount_key(car), "negitionSave + \"VideoDiscount\""}};
}

std::vector<FormedKey> formed_keys_of_car_name(const std::string& name) {
  return {{keys::firstcheckid(name), "name + \"firstcheckid\""}, {keys::repair(name), "name + \"repair\""}};
}

std::vector<FormedKey> formed_keys_of_damage(const std::string& damage_id, const std::string& name) {
  // Health and state go by the damage id, the last two keys by the car's name, so swapping the two
  // arguments would still compile but form wrong keys.
  return {{CompleteCarDamageSystem::kHealthPrefix + damage_id, "\"CarHealth_\" + its damage id"},
          {CompleteCarDamageSystem::kStatePrefix + damage_id, "\"CarDamageState_\" + its damage id"},
          {savevalue_of(name), "name + \"DemadgeValue\""},
          {CarDamage::save_key_of(name), "\"CarDeformation_\" + name"}};
}

std::vector<FormedKey> formed_keys_of_slot(const std::string& save_slot) {
  return {{keys::equipped_car(save_slot), "saveSlot + \"_EquippedCarID\""}};
}

}  // namespace dealership
