/*
 * Checks weather presets and the in-game clock through small worlds built by make_weather. Preset
 * tests switch by name and confirm that a failed switch leaves the earlier preset standing. Clock
 * tests either write hours directly and read them back as a number and as text, or tick the world
 * and compare the time gained with the game time that passed.
 */
#include <gtest/gtest.h>

#include "platform/packages/weather/weather_system.h"
#include "platform/physics/physics_fixture.h"
#include "platform/services/log.h"

namespace dealership {
namespace {

TEST(WeatherSystem, PresetsByExactNameAndUnknownNamesChangeNothing) {
  World world;
  WeatherSystem& weather = make_weather(world);
  EXPECT_EQ(weather.current_preset(), "Clear Sky");
  EXPECT_TRUE(weather.change_weather("Snow"));
  EXPECT_EQ(weather.current_preset(), "Snow");
  EXPECT_GT(weather.current().snow, 0.0f);
  EXPECT_TRUE(weather.change_weather("Rain"));
  // Wrong case, a trailing space and an unknown name all fail, so matching neither trims nor folds
  // case. Rain was set just before and must survive each failure.
  for (const char* wrong : {"rain", "Rain ", "Fog", ""}) {
    EXPECT_FALSE(weather.change_weather(wrong)) << wrong;
    EXPECT_EQ(weather.current_preset(), "Rain") << wrong;
  }
  EXPECT_TRUE(world.log().contains("Weather preset not found: Fog"));
  // The same change also works as an operation looked up by name and called with text arguments.
  EXPECT_EQ(weather.type().find_op("change_weather")->call(weather, {"Clear Sky"}), "");
  EXPECT_EQ(weather.current_preset(), "Clear Sky");

  const ObjectId camera = world.create("PlayerCamera").id();
  weather.set_render_camera(camera);
  EXPECT_EQ(weather.render_camera(), camera);
  EXPECT_NE(weather.time_module(), nullptr);
  // The clock is not made by the component itself: a WeatherSystem added to a plain object has
  // none.
  EXPECT_EQ(world.create("Bare").add_component<WeatherSystem>().time_module(), nullptr);
}

TEST(TimeOfDay, TextWithSecondsAndWrapping) {
  World world;
  TimeOfDay& clock = *make_weather(world).time_module();
  // Hours wrap into one day: 25.5 becomes 1.5 and -1 becomes 23. The text cuts to whole seconds,
  // as 23.9999 h is 86399.64 s and must stay 23:59:59. Yet 17.3, which a float holds slightly low,
  // must not slip to 17:17:59.
  const struct {
    double set;
    float hours;
    const char* text;
  } cases[] = {
      {8.0, 8.0f, "08:00:00"},
      {17.3, 17.3f, "17:18:00"},
      {18.3, 18.3f, "18:18:00"},
      {0.0, 0.0f, "00:00:00"},
      {23.9999, 23.9999f, "23:59:59"},
      {24.0, 0.0f, "00:00:00"},
      {25.5, 1.5f, "01:30:00"},
      {-1.0, 23.0f, "23:00:00"},
  };
  for (const auto& c : cases) {
    clock.set_hours(c.set);
    EXPECT_NEAR(clock.hours(), c.hours, 1e-4f) << c.set;
    EXPECT_EQ(clock.time_text(), c.text) << c.set;
  }
  // The last case left the clock at 23:00, so that is the time a NaN must leave untouched.
  clock.set_hours(std::nan(""));
  EXPECT_EQ(clock.time_text(), "23:00:00") << "a bad value keeps the clock";
}

TEST(TimeOfDay, SimulationAdvancesWithGameTimeOnlyWhileOn) {
  World world;
  TimeOfDay& clock = *make_weather(world).time_module();
  clock.set_hours(8.0);
  testing::run_seconds(world, 60.0);
  EXPECT_EQ(clock.time_text(), "09:00:00") << "one in-game minute per game second";
  // Ten in-game minutes per second for 6 s adds one hour, 09:00 to 10:00.
  clock.minutes_per_second = 10.0f;
  testing::run_seconds(world, 6.0);
  EXPECT_EQ(clock.time_text(), "10:00:00");
  world.time().time_scale = 0.0;
  testing::run_seconds(world, 6.0);
  EXPECT_EQ(clock.time_text(), "10:00:00") << "paused game time stops the clock";
  world.time().time_scale = 1.0;
  clock.simulate = false;
  testing::run_seconds(world, 6.0);
  EXPECT_EQ(clock.time_text(), "10:00:00");
  clock.simulate = true;
  // The rate is still 10, so 1.2 s adds 12 minutes, or 0.2 h: 23.9 goes to 24.1 and wraps to 0.1.
  clock.set_hours(23.9);
  testing::run_seconds(world, 1.2);
  EXPECT_NEAR(clock.hours(), 0.1f, 1e-3f) << "midnight wraps to 0";
}

}  // namespace
}  // namespace dealership
