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

// The clear sky at one hour; hours between two rows blend them.
struct SkyKey {
  float hours;
  Vec3 horizon, zenith, sun;   // sun: hue times strength
  Vec3 ambient_sky, ambient_ground;
  float lamps;
};
constexpr Vec3 kNightHorizon{0.05f, 0.07f, 0.13f}, kNightZenith{0.01f, 0.02f, 0.06f};
constexpr Vec3 kMoon{0.1f, 0.12f, 0.18f};
constexpr Vec3 kNightSkyLight{0.1f, 0.12f, 0.2f}, kNightGround{0.05f, 0.05f, 0.06f};
constexpr std::array kSkyKeys{
    SkyKey{0.0f, kNightHorizon, kNightZenith, kMoon, kNightSkyLight, kNightGround, 1},
    SkyKey{5.0f, kNightHorizon, kNightZenith, kMoon, kNightSkyLight, kNightGround, 1},
    SkyKey{6.5f, {0.95f, 0.62f, 0.42f}, {0.32f, 0.4f, 0.62f}, {1.0f, 0.55f, 0.3f}, {0.3f, 0.3f, 0.38f},
           {0.16f, 0.12f, 0.1f}, 0.3f},
    SkyKey{9.0f, {0.7f, 0.8f, 0.92f}, {0.3f, 0.5f, 0.85f}, {1.0f, 0.9f, 0.75f}, {0.34f, 0.4f, 0.5f},
           {0.2f, 0.18f, 0.14f}, 0},
    SkyKey{12.0f, {0.62f, 0.76f, 0.92f}, {0.26f, 0.48f, 0.86f}, {1.0f, 0.96f, 0.88f}, {0.36f, 0.42f, 0.5f},
           {0.22f, 0.2f, 0.16f}, 0},
    SkyKey{16.0f, {0.7f, 0.78f, 0.88f}, {0.3f, 0.48f, 0.82f}, {1.0f, 0.9f, 0.76f}, {0.34f, 0.38f, 0.46f},
           {0.2f, 0.18f, 0.14f}, 0},
    SkyKey{18.0f, {0.98f, 0.55f, 0.32f}, {0.36f, 0.34f, 0.55f}, {1.0f, 0.5f, 0.25f}, {0.3f, 0.27f, 0.34f},
           {0.16f, 0.11f, 0.09f}, 0.5f},
    SkyKey{19.5f, kNightHorizon, kNightZenith, kMoon, kNightSkyLight, kNightGround, 1},
    SkyKey{24.0f, kNightHorizon, kNightZenith, kMoon, kNightSkyLight, kNightGround, 1},
};

SkyKey clear_sky_at(float hours) {
  const float h = std::fmod(std::fmod(hours, 24.0f) + 24.0f, 24.0f);
  std::size_t i = 1;
  while (i + 1 < kSkyKeys.size() && kSkyKeys[i].hours < h) ++i;
  const SkyKey& a = kSkyKeys[i - 1];
  const SkyKey& b = kSkyKeys[i];
  const float t = std::clamp((h - a.hours) / (b.hours - a.hours), 0.0f, 1.0f);
  return SkyKey{h,
                glm::mix(a.horizon, b.horizon, t),
                glm::mix(a.zenith, b.zenith, t),
                glm::mix(a.sun, b.sun, t),
                glm::mix(a.ambient_sky, b.ambient_sky, t),
                glm::mix(a.ambient_ground, b.ambient_ground, t),
                glm::mix(a.lamps, b.lamps, t)};
}

constexpr Vec3 kCloudSky{0.62f, 0.65f, 0.68f};
constexpr Vec3 kRainSky{0.36f, 0.4f, 0.46f};
constexpr Vec3 kSnowSky{0.8f, 0.83f, 0.88f};
constexpr float kClearFog = 220.0f;     // metres
constexpr float kThickFog = 70.0f;

float sky_brightness(Vec3 c) { return (c.r + c.g + c.b) / 3.0f; }

}  // namespace

SceneLight sky_for(const SkyInput& in) {
  const float clouds = std::clamp(in.cloudiness, 0.0f, 1.0f);
  const float rain = std::clamp(in.rain, 0.0f, 1.0f), snow = std::clamp(in.snow, 0.0f, 1.0f);
  const float overcast = std::max(clouds, std::max(rain, snow));
  const SkyKey key = clear_sky_at(in.hours);
  // Weather greys the clear sky but keeps how bright the hour is (a rainy night stays dark).
  const float day = std::clamp(sky_brightness(key.horizon) / 0.75f, 0.0f, 1.0f);
  Vec3 grey = glm::mix(kCloudSky, kRainSky, rain);
  grey = glm::mix(grey, kSnowSky, snow);
  const Vec3 weather_sky = glm::mix(kNightHorizon, grey, day);

  SceneLight light;
  light.sky_color = glm::mix(key.horizon, weather_sky, overcast);
  light.zenith_color = glm::mix(key.zenith, weather_sky * 0.9f, overcast);
  // Sun height: -1 at midnight, 0 at 6 and 18, 1 at noon; it crosses from east (+X) to
  // west, a little to the south. At night the moon lights from high above.
  const float day_angle = (in.hours - 6.0f) / 12.0f * std::numbers::pi_v<float>;
  const float height = std::sin(day_angle);
  light.sun_direction = height > 0.05f ? Vec3(-std::cos(day_angle), -height, 0.35f) : Vec3(-0.3f, -1.0f, 0.2f);
  const float strength = std::max({key.sun.r, key.sun.g, key.sun.b});
  light.sun_color = strength > 0.0f ? key.sun / strength : Vec3(1.0f);
  light.sun_strength = strength * (1.0f - 0.75f * overcast);
  light.sun_disc = (height > 0.0f ? 1.0f : 0.0f) * (1.0f - overcast);
  // Under clouds the sky light is even: more from above, less contrast.
  const float sky_light = sky_brightness(key.ambient_sky);
  light.ambient_sky = glm::mix(key.ambient_sky, Vec3(sky_light * 1.3f), overcast);
  light.ambient_ground = glm::mix(key.ambient_ground, Vec3(sky_brightness(key.ambient_ground)), overcast);
  light.ambient_ground = glm::mix(light.ambient_ground, light.ambient_sky * 0.9f, snow);   // snow bounces light
  light.fog_distance = glm::mix(kClearFog, kThickFog, std::clamp(std::max(in.fog, overcast * 0.6f), 0.0f, 1.0f));
  light.wetness = std::max(rain, snow * 0.5f);
  light.snow_cover = snow;
  // Lamps come on at dusk, and earlier under a dark sky.
  light.lamps = std::clamp(key.lamps + 0.4f * std::max(rain, clouds) * (1.0f - day) + 0.2f * rain, 0.0f, 1.0f);
  light.rain = rain;
  light.snow = snow;
  return light;
}

int sky_floor_row(const Mat4& inverse_view_proj, Vec3 eye, float ground_reach, int height) {
  // A far point as seen down screen column x: its world height is a ratio of two affine
  // functions of the screen's y, (a y + b) / (c y + d).
  const Mat4& m = inverse_view_proj;
  // The far plane's points lie up to ~1.5 far distances across; rays there that dip
  // less than the ground's edge do so by less than this far below the eye.
  const float far_across = 1.5f * glm::length(Vec3(m * Vec4(0, 0, 1, 1)) / (m * Vec4(0, 0, 1, 1)).w - eye);
  const float dip = far_across * std::max(eye.y, 0.0f) / std::max(ground_reach, 1.0f);
  const float level = eye.y - dip - 1.0f;   // a metre more for rounding
  float lowest = 1.0f;                      // in the screen's -1..1
  for (const float x : {-1.0f, 1.0f}) {
    const float a = m[1][1], b = m[0][1] * x + m[2][1] + m[3][1];
    const float c = m[1][3], d = m[0][3] * x + m[2][3] + m[3][3];
    const auto height_at = [&](float y) { return (a * y + b) / (c * y + d); };
    if (height_at(-1.0f) >= level) return 0;   // sky down to the bottom row
    if (height_at(1.0f) < level) continue;     // none in this column
    lowest = std::min(lowest, (level * d - b) / (a - level * c));
  }
  if (lowest >= 1.0f) return height;
  const int row = static_cast<int>(std::floor((lowest + 1.0f) * 0.5f * static_cast<float>(height))) - 1;
  return std::clamp(row, 0, height);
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
