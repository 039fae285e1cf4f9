/*
 * Checks the outdoor light against the hour and the weather, and the screen row from which sky is
 * shaded. The first tests pass plain values to sky_for; the later ones ask sky_of for a World's
 * light, where a weather system or, without one, a named object sets the conditions. Many
 * expectations compare one light with another or use loose thresholds, so shades may shift while
 * their order must hold.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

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

// The hour sets the sun's place and colour and whether the lamps are lit.
TEST(Sky, TheSunRisesWarmInTheEastIsWhiteAtNoonAndSetsWarmInTheWest) {
  struct Case {
    float hours;
    float travel_x_sign;   // the light travels west (-X) in the morning, east in the evening
    bool warm;             // red well above blue
    bool lamps_lit;
  } cases[] = {
      {6.8f, -1, true, false},
      {12.0f, 0, false, false},
      {17.8f, 1, true, false},
      {22.0f, 0, false, true},
      {3.0f, 0, false, true},
  };
  for (const Case& c : cases) {
    const SceneLight light = sky_for({.hours = c.hours});
    // Multiplying by the expected sign lets one comparison serve both ways: at 6.8 h x must lie
    // below -0.3, at 17.8 h above 0.3. Rows with 0 leave the direction unchecked.
    if (c.travel_x_sign != 0) EXPECT_GT(light.sun_direction.x * c.travel_x_sign, 0.3f) << c.hours;
    EXPECT_EQ(light.sun_color.r > light.sun_color.b * 1.6f, c.warm) << c.hours;
    EXPECT_EQ(light.lamps > 0.9f, c.lamps_lit) << c.hours;
    EXPECT_EQ(light.sun_disc > 0.0f, !c.lamps_lit) << "no sun disc at night: " << c.hours;
  }
}

TEST(Sky, RainWetsAndDarkensSnowCoversAndBrightensTheGroundLight) {
  // All three lights share the default hour, so they differ only by weather. That hour needs
  // sunlight: with a clear strength of zero, the halved comparison below would be 0 < 0 and fail.
  const SceneLight clear = sky_for({}), rain = sky_for({.cloudiness = 0.8f, .rain = 0.9f}),
                   snow = sky_for({.cloudiness = 0.6f, .snow = 0.9f});
  EXPECT_EQ(clear.wetness, 0.0f);
  EXPECT_GT(rain.wetness, 0.8f);
  EXPECT_LT(rain.sun_strength, clear.sun_strength * 0.5f);
  EXPECT_LT(rain.sun_disc, 0.2f) << "clouds hide the sun";
  EXPECT_GT(snow.snow_cover, 0.8f);
  EXPECT_GT(brightness(snow.ambient_ground), brightness(rain.ambient_ground));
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
  // Snow is still set here, so a snowy 23 h is compared with the rain light saved above at the
  // starting hour.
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
// The sky is shaded only above the row where rays start to miss the ground plane.
TEST(Sky, TheSkyShowsAboveTheLevelLineLessTheGroundsEdge) {
  const Mat4 projection = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 500.0f);
  const Vec3 eye(0, 3, 0);
  const auto floor_row = [&](float pitch_degrees, float reach) {
    const float p = glm::radians(pitch_degrees);
    const Mat4 view = glm::lookAt(eye, eye + Vec3(0, std::sin(p), std::cos(p)), Vec3(0, 1, 0));
    return sky_floor_row(glm::inverse(projection * view), eye, reach, 720);
  };
  const int level = floor_row(0, 280);
  EXPECT_LT(level, 360) << "looking level, the sky starts a little below the middle row";
  EXPECT_GT(level, 330);
  EXPECT_LT(floor_row(0, 50), level) << "a nearer edge lets sky show lower";
  // Rows count from the bottom. The view reaches 30 degrees either side of its middle, so at -20
  // the horizon sits near 360 + 360 * tan 20 / tan 30 = 587, leaving about 133 of 720 rows.
  EXPECT_GT(floor_row(-20, 280), 540) << "looking down 20 degrees, only the top fifth";
  EXPECT_EQ(floor_row(-70, 280), 720) << "looking at the ground, none";
  EXPECT_EQ(floor_row(45, 280), 0) << "looking up, every row";
}

}  // namespace dealership
