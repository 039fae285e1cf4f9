// Weather package: sky presets by name and the time of day.
//
// Sections: presets · the camera it renders for · the time module.
//
// Offers: WeatherSystem with the presets "Clear Sky", "Rain" and "Snow" (names exact),
// the current preset, change-by-name (an unknown name logs a warning and changes
// nothing), and the camera object the sky is drawn for. TimeOfDay, its time module on
// the same object: the time in hours 0..24, set it, the time as "HH:MM:SS", and the
// simulate switch; while it is on the clock advances with game time at
// minutes_per_second in-game minutes per game second (default 1: a whole day lasts 24
// minutes at time scale 1; time scale 0 stops it). make_weather() builds both.
// Headless it only records; the front end tints the sky from the current preset and hour.
// Does not offer: seasons, temperature, wetness build-up, lighting.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace dealership {

class World;

struct WeatherPreset {
  std::string name;
  float cloudiness = 0.0f;   // 0 clear .. 1 overcast
  float rain = 0.0f;         // 0 .. 1 intensity
  float snow = 0.0f;         // 0 .. 1 intensity
  float fog = 0.0f;          // 0 .. 1 density
};

std::vector<WeatherPreset> default_weather_presets();

class TimeOfDay;

class WeatherSystem final : public Component {
  DEALERSHIP_COMPONENT(WeatherSystem)
 public:
  std::vector<WeatherPreset> presets = default_weather_presets();

  // --- presets ---------------------------------------------------------------------
  // Switches to the preset with exactly this name; false (and a warning) when there is none.
  bool change_weather(const std::string& name);
  const WeatherPreset& current() const;
  const std::string& current_preset() const { return current().name; }

  // --- camera ----------------------------------------------------------------------
  void set_render_camera(ObjectId camera) { render_camera_ = camera; }
  ObjectId render_camera() const { return render_camera_; }

  // --- time module -----------------------------------------------------------------
  // The TimeOfDay on this object; null when the scene has none.
  TimeOfDay* time_module() const;

  static void describe(Describe<WeatherSystem>& d);

 private:
  std::size_t current_ = 0;
  ObjectId render_camera_;
};

class TimeOfDay final : public Component {
  DEALERSHIP_COMPONENT(TimeOfDay)
 public:
  static constexpr float kHoursPerDay = 24.0f;

  bool simulate = true;
  float minutes_per_second = 1.0f;   // in-game minutes per second of game time

  float hours() const { return static_cast<float>(hours_); }   // 0 <= hours < 24
  // Sets the clock; values outside 0..24 wrap around the day.
  void set_hours(double hours);
  // "HH:MM:SS", seconds rounded down ("08:00:00").
  std::string time_text() const;

  static void describe(Describe<TimeOfDay>& d);

 protected:
  void update() override;

 private:
  double hours_ = 12.0;   // double: a frame adds under 1e-3 hours, which a float would round off
};

// An object "Weather" with a WeatherSystem and its TimeOfDay.
WeatherSystem& make_weather(World& world);

}  // namespace dealership
