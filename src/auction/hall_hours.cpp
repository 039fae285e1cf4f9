#include "auction/hall_hours.h"

#include "core/car_keys.h"
#include "core/game_manager.h"
#include "platform/packages/weather/weather_system.h"
#include "platform/scene/world.h"
#include "platform/store/save_store.h"

namespace dealership::hall_hours {

bool auction_day(const SaveStore& store) { return store.get_int(keys::DayCount) % kAuctionEvery == 0; }

bool hall_open(const GameManager& gm) {
  const WeatherSystem* weather = gm.world().component<WeatherSystem>(gm.weatherSystem);
  const TimeOfDay* clock = weather ? weather->time_module() : nullptr;
  if (!clock || !auction_day(gm.world().store())) return false;
  const float hours = clock->hours();
  return hours > kOpens && hours < kCloses;
}

}  // namespace dealership::hall_hours
