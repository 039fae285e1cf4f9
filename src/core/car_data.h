// The car catalogue: one CarData record per car, indexed by catalogue index.
//
// Offers: CarData (asset fields read from assets/cars.json, memory fields the game
// writes while it runs and never saves), GameConstaints (the list), the car kinds.
// Does not offer: loading (scenes/car_catalogue_loader.h) or saved per-car keys
// (core/car_keys.h).
#pragma once

#include <string>
#include <vector>

namespace dealership {

// Car kind on the car's CarBuyCheck: normal cars go back to their seller after a
// sale, the other kinds are gone for good.
enum class AuctioCar { normal = 0, auction = 1, special = 2 };
enum class CarModel { normal = 0, SUV = 1 };

inline constexpr int kMinBidPrices = 4;         // the auction's four bid buttons
inline constexpr int kMinCommunicationLines = 8;  // seller lines 0..7 are indexed

struct CarData {
  // --- asset ---
  int carNameAmount = 0;                  // index of the auction name plate
  std::vector<int> bidPrice;              // coins per bid button, at least 4
  std::string drivation, bodyType, interiorcolor, engine, fuelType, transmission;
  float halfDemadgeValue = 0.0f;          // coins: repair price for one damaged end
  float fullDemadgeValue = 0.0f;          // coins: repair price for both ends
  std::string garageSlotEntryCheck;       // key names ...
  std::string garageSlot;
  std::string finalPutOnSale;
  int prise = 0;                          // coins: the seller's first asking price
  std::string carName;                    // display name, also in analytics events
  float firstTimePercentageValue = 0.0f;  // percent of the asking price, 0..100
  std::vector<std::string> communiCation; // seller chat lines, at least 8
  std::string negitionSave;
  int videoNegotiationValue = 0;          // percent price cut after an advert, 0..100
  std::string saveCarBuy;
  std::string AuctionAiCarBuy;
  std::string carBuyPrise;

  // --- memory (never saved) ---
  bool repairArea = false;
  bool finalPutOnSaledummy = false;
  int salePrise = 0;                      // coins: asking price while listed
  bool putOnSale = false;
  bool removefromSaleArea = false;
  float markeatValue = 0.0f;              // coins: market value, mirrored to its key
};

struct GameConstaints {
  std::vector<CarData> totallCarList;
  bool valid_index(int i) const { return i >= 0 && i < static_cast<int>(totallCarList.size()); }
};

}  // namespace dealership
