// assets/cars.json -> GameConstaints.
#include <limits>

#include "core/money.h"
#include "platform/text_format.h"
#include "scenes/json_fields.h"
#include "scenes/town_data.h"

namespace dealership {

// Turns the catalogue file into a GameConstaints, complete or not at all. load_car_catalogue
// parses the file and has read_car fill one CarData for each entry of "totallCarList", kept in
// file order because the auction line-ups refer to cars by their position. Both report to the same
// JsonFields, and a failure ends the loop and replaces the catalogue with the error text.
static void read_car(JsonFields& f, const Json& j, const std::string& at, CarData& car) {
  f.read_range(j, at, "carNameAmount", car.carNameAmount, 0, std::numeric_limits<int>::max());
  f.read(j, at, "bidPrice", car.bidPrice, kMinBidPrices);
  // Both ends of the range are allowed; the loop stops at the first bad price, so the error path
  // names that one.
  for (std::size_t b = 0; b < car.bidPrice.size() && f.ok(); ++b) {
    if (car.bidPrice[b] < 1 || car.bidPrice[b] > money::kMaxPrice) {
      f.fail(JsonFields::index(JsonFields::join(at, "bidPrice"), b), "must be between 1 and " + format_number(money::kMaxPrice));
    }
  }
  f.read(j, at, "drivation", car.drivation);
  f.read(j, at, "bodyType", car.bodyType);
  f.read(j, at, "interiorcolor", car.interiorcolor);
  f.read(j, at, "engine", car.engine);
  f.read(j, at, "fuelType", car.fuelType);
  f.read(j, at, "transmission", car.transmission);
  f.read_range(j, at, "halfDemadgeValue", car.halfDemadgeValue, 0.0f, static_cast<float>(money::kMaxPrice));
  f.read_range(j, at, "fullDemadgeValue", car.fullDemadgeValue, 0.0f, static_cast<float>(money::kMaxPrice));
  f.read(j, at, "garageSlotEntryCheck", car.garageSlotEntryCheck);
  f.read(j, at, "garageSlot", car.garageSlot);
  f.read(j, at, "finalPutOnSale", car.finalPutOnSale);
  // Prices stay below 2^24, where the single-precision bargaining is exact.
  f.read_range(j, at, "prise", car.prise, 1, money::kMaxPrice);
  f.read(j, at, "carName", car.carName);
  f.read_range(j, at, "firstTimePercentageValue", car.firstTimePercentageValue, 0.0f, 100.0f);
  f.read(j, at, "communiCation", car.communiCation, kMinCommunicationLines);
  f.read(j, at, "negitionSave", car.negitionSave);
  f.read_range(j, at, "videoNegotiationValue", car.videoNegotiationValue, 0, 100);
  f.read(j, at, "saveCarBuy", car.saveCarBuy);
  f.read(j, at, "AuctionAiCarBuy", car.AuctionAiCarBuy);
  f.read(j, at, "carBuyPrise", car.carBuyPrise);
}

Loaded<GameConstaints> load_car_catalogue(const std::filesystem::path& file) {
  // Only the file name goes into the error prefix, so messages read "assets/cars.json" wherever
  // the file really lies.
  JsonFields f("assets/" + file.filename().string());
  const JsonDocument doc = parse_json_file(file.string(), f);
  GameConstaints catalogue;
  // f.ok() comes first, so a document that failed to parse is not searched.
  if (const Json* list = f.ok() ? f.array(doc, "", "totallCarList", 1) : nullptr) {
    for (std::size_t i = 0; i < list->Size() && f.ok(); ++i) {
      CarData car;
      read_car(f, (*list)[i], JsonFields::index("totallCarList", i), car);
      // A car whose read failed is stored too, but the check after the loop then drops the whole
      // catalogue.
      catalogue.totallCarList.push_back(std::move(car));
    }
  }
  if (!f.ok()) return {std::nullopt, f.error()};
  return {std::move(catalogue), {}};
}

}  // namespace dealership
