#include "platform/packages/weather/weather_system.h"

#include <cmath>
#include <cstdio>

#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/services/log.h"

namespace dealership {

std::vector<WeatherPreset> default_weather_presets() {
  //        name         clouds rain  snow  fog
  return {{"Clear Sky", 0.1f, 0.0f, 0.0f, 0.0f},
          {"Rain", 0.9f, 0.8f, 0.0f, 0.3f},
          {"Snow", 0.8f, 0.0f, 0.7f, 0.4f}};
}

bool WeatherSystem::change_weather(const std::string& name) {
  for (std::size_t i = 0; i < presets.size(); ++i) {
    if (presets[i].name == name) {
      current_ = i;
      return true;
    }
  }
  world().log().warning("Weather preset not found: " + name);
  return false;
}

const WeatherPreset& WeatherSystem::current() const {
  static const WeatherPreset kNone{};
  return current_ < presets.size() ? presets[current_] : kNone;
}

TimeOfDay* WeatherSystem::time_module() const { return object().get_component<TimeOfDay>(); }

void WeatherSystem::describe(Describe<WeatherSystem>& d) {
  d.computed("current_preset", [](const WeatherSystem& w) { return w.current_preset(); })
      .op(MEMBER(change_weather));
}

void TimeOfDay::set_hours(double hours) {
  if (!std::isfinite(hours)) return;   // bad input keeps the clock
  hours_ = std::fmod(hours, static_cast<double>(kHoursPerDay));
  if (hours_ < 0.0) hours_ += kHoursPerDay;
  if (hours_ >= kHoursPerDay) hours_ = 0.0;
}

std::string TimeOfDay::time_text() const {
  // Whole seconds of the day; a hair below the next second still reads as the one before.
  const long total = static_cast<long>(std::floor(hours_ * 3600.0 + 1e-3));
  // "HH:MM:SS" by hand: the town's hour labels show it anew every frame, and a
  // formatted print costs more than the rest of the day's frame.
  const long fields[] = {(total / 3600) % 24, (total / 60) % 60, total % 60};
  std::string text = "00:00:00";
  for (std::size_t i = 0; i < 3; ++i) {
    text[i * 3] = static_cast<char>('0' + fields[i] / 10);
    text[i * 3 + 1] = static_cast<char>('0' + fields[i] % 10);
  }
  return text;
}

void TimeOfDay::update() {
  if (!simulate) return;
  set_hours(hours_ + world().time().delta * minutes_per_second / 60.0);
}

void TimeOfDay::describe(Describe<TimeOfDay>& d) {
  d.field(MEMBER(simulate))
      .field(MEMBER(minutes_per_second))
      .computed("hours", [](const TimeOfDay& t) { return t.hours(); })
      .computed("time_text", [](const TimeOfDay& t) { return t.time_text(); })
      .op(MEMBER(set_hours));
}

WeatherSystem& make_weather(World& world) {
  GameObject& o = world.create("Weather");
  WeatherSystem& weather = o.add_component<WeatherSystem>();
  o.add_component<TimeOfDay>();
  return weather;
}

}  // namespace dealership
