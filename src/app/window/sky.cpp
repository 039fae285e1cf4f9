#include "app/window/sky.h"

#include <array>
#include <string_view>

#include "platform/scene/world.h"

namespace dealership {
namespace {

struct WeatherLook {
  std::string_view object_name;
  SceneLight light;
};

// Later entries win: rain or snow shown over a clear sky tint it.
const std::array kWeather{
    WeatherLook{"Clear Sky", SceneLight{{0.55f, 0.75f, 0.95f}, {-0.4f, -1.0f, 0.3f}, 0.35f, 220.0f}},
    WeatherLook{"Rain", SceneLight{{0.45f, 0.5f, 0.55f}, {-0.2f, -1.0f, 0.2f}, 0.5f, 120.0f}},
    WeatherLook{"Snow", SceneLight{{0.8f, 0.83f, 0.88f}, {-0.2f, -1.0f, 0.2f}, 0.55f, 100.0f}},
};

}  // namespace

SceneLight sky_of(const World& world) {
  SceneLight light = kWeather.front().light;
  for (const WeatherLook& look : kWeather) {
    if (world.find_by_name(look.object_name) != nullptr) light = look.light;
  }
  return light;
}

}  // namespace dealership
