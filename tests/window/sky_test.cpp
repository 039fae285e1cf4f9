#include <gtest/gtest.h>

#include "app/window/sky.h"
#include "platform/packages/weather/weather_system.h"
#include "platform/scene/world.h"

namespace dealership {
namespace {

float brightness(Vec3 c) { return c.r + c.g + c.b; }

TEST(Sky, NightIsDarkNoonBrightDawnBetween) {
  const SceneLight night = sky_for({.hours = 0}), dawn = sky_for({.hours = 6.5f}), noon = sky_for({.hours = 12});
  EXPECT_LT(brightness(night.sky_color), brightness(dawn.sky_color));
  EXPECT_LT(brightness(dawn.sky_color), brightness(noon.sky_color));
  EXPECT_LT(night.sun_strength, 0.3f);
  EXPECT_LT(noon.sun_direction.y, 0.0f) << "the noon sun shines down";
  EXPECT_NEAR(sky_for({.hours = 24}).sky_color.b, night.sky_color.b, 1e-4f) << "24 h is midnight again";
}

TEST(Sky, TheScenesWeatherPresetAndHourDriveTheLight) {
  World world;
  WeatherSystem& weather = make_weather(world);
  const SceneLight clear = sky_of(world);
  ASSERT_TRUE(weather.change_weather("Rain"));
  const SceneLight rain = sky_of(world);
  EXPECT_GT(rain.rain, 0.0f);
  EXPECT_LT(rain.fog_distance, clear.fog_distance);
  EXPECT_LT(brightness(rain.sky_color), brightness(clear.sky_color));
  ASSERT_TRUE(weather.change_weather("Snow"));
  EXPECT_GT(sky_of(world).snow, 0.0f);
  weather.time_module()->set_hours(23);
  EXPECT_LT(brightness(sky_of(world).sky_color), brightness(rain.sky_color));
}

TEST(Sky, WithoutTheWeatherPackageANamedObjectPicksThePreset) {
  World world;
  EXPECT_EQ(sky_of(world).rain, 0.0f);
  world.create("Rain");
  EXPECT_GT(sky_of(world).rain, 0.0f);
}

}  // namespace
}  // namespace dealership
