/*
 * Answers whether the auction hall is open by taking the saved day number from the store and the
 * hour from the weather clock, and leaves both decisions to day_rules.
 */
#include "auction/hall_hours.h"

#include "core/car_keys.h"
#include "core/day_rules.h"
#include "core/game_manager.h"
#include "platform/packages/weather/weather_system.h"
#include "platform/scene/world.h"
#include "platform/store/save_store.h"

namespace dealership::hall_hours {

bool auction_day(const SaveStore& store) { return day_rules::is_auction_day(store.get_int(keys::DayCount)); }

bool hall_open(const GameManager& gm) {
  const WeatherSystem* weather = gm.world().component<WeatherSystem>(gm.weatherSystem);
  const TimeOfDay* clock = weather ? weather->time_module() : nullptr;
  // A missing weather object also ends here, since it leaves the clock null.
  if (!clock || !auction_day(gm.world().store())) return false;
  return day_rules::auction_window_open(clock->hours());
}

}  // namespace dealership::hall_hours
