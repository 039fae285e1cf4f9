#include "app/window/sky.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

#include "platform/packages/weather/weather_system.h"
#include "platform/scene/world.h"

namespace dealership {
namespace {

struct NamedWeather {
  std::string_view object_name;
  SkyInput input;
};

// Scenes without the weather package: later entries win, as rain shown over a clear sky.
constexpr std::array kNamed{
    NamedWeather{"Clear Sky", SkyInput{}},
    NamedWeather{"Rain", SkyInput{12, 0.8f, 0.8f, 0, 0.4f}},
    NamedWeather{"Snow", SkyInput{12, 0.6f, 0, 0.8f, 0.5f}},
};

constexpr Vec3 kDaySky{0.55f, 0.75f, 0.95f};
constexpr Vec3 kCloudSky{0.62f, 0.65f, 0.68f};
constexpr Vec3 kRainSky{0.4f, 0.44f, 0.5f};
constexpr Vec3 kSnowSky{0.82f, 0.85f, 0.9f};
constexpr Vec3 kNightSky{0.04f, 0.06f, 0.14f};
constexpr Vec3 kDuskSky{0.85f, 0.5f, 0.35f};
constexpr float kClearFog = 220.0f;     // metres
constexpr float kThickFog = 70.0f;

}  // namespace

SceneLight sky_for(const SkyInput& in) {
  // Sun height: -1 at midnight, 0 at 6 and 18, 1 at noon.
  const float day_angle = (in.hours - 6.0f) / 12.0f * std::numbers::pi_v<float>;
  const float height = std::sin(day_angle);
  const float daylight = std::clamp(height * 4.0f + 0.3f, 0.0f, 1.0f);
  const float dusk = std::clamp(1.0f - std::abs(height) * 5.0f, 0.0f, 1.0f) * daylight;

  Vec3 sky = glm::mix(kDaySky, kCloudSky, std::clamp(in.cloudiness, 0.0f, 1.0f));
  sky = glm::mix(sky, kRainSky, std::clamp(in.rain, 0.0f, 1.0f));
  sky = glm::mix(sky, kSnowSky, std::clamp(in.snow, 0.0f, 1.0f));
  sky = glm::mix(sky, kDuskSky, dusk * 0.5f * (1.0f - in.cloudiness));
  sky = glm::mix(kNightSky, sky, daylight);

  SceneLight light;
  light.sky_color = sky;
  // The sun crosses from east (+X) to west; at night a faint moon light from above.
  const float across = std::cos(day_angle);
  light.sun_direction = height > 0.0f ? Vec3(-across, -std::max(height, 0.15f), 0.3f) : Vec3(-0.3f, -1.0f, 0.2f);
  const float overcast = std::max(in.cloudiness, std::max(in.rain, in.snow));
  light.ambient = glm::mix(0.12f, glm::mix(0.35f, 0.55f, overcast), daylight);
  light.sun_strength = daylight * (1.0f - 0.6f * overcast) + (1.0f - daylight) * 0.15f;
  light.fog_distance = glm::mix(kClearFog, kThickFog, std::clamp(std::max(in.fog, overcast * 0.6f), 0.0f, 1.0f));
  light.rain = in.rain;
  light.snow = in.snow;
  return light;
}

SceneLight sky_of(const World& world) {
  if (const WeatherSystem* weather = world.find_component<WeatherSystem>()) {
    const WeatherPreset& p = weather->current();
    const TimeOfDay* time = weather->time_module();
    return sky_for(SkyInput{time ? time->hours() : 12.0f, p.cloudiness, p.rain, p.snow, p.fog});
  }
  SkyInput in;
  for (const NamedWeather& named : kNamed) {
    if (world.find_by_name(named.object_name) != nullptr) in = named.input;
  }
  return sky_for(in);
}

}  // namespace dealership
