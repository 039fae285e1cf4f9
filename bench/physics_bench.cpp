// Physics step cost: twenty cars driving in circles (the parked town is measured on
// the real scene in town_bench.cpp).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/packages/vehicle/car_fixture.h"
#include "platform/physics/physics_fixture.h"

namespace dealership {
namespace {

void build_lot(World& world, int cars) {
  testing::make_ground(world, 500.0f);
  for (int i = 0; i < cars; ++i) {
    GameObject& car =
        testing::make_car(world, {static_cast<float>(i % 5) * 12.0f, 1.0f, static_cast<float>(i / 5) * 12.0f},
                          "Car" + std::to_string(i));
    CarController& c = *car.get_component<CarController>();
    c.throttle_input = 0.6f;
    c.steer_input = 0.5f;
  }
  testing::run_seconds(world, 1.0);
}

// One frame of 1/60 s is one fixed step: cars, wheels, contacts and pose write-back.
void BM_TwentyCarsDriving(benchmark::State& state) {
  World world;
  build_lot(world, 20);
  for (auto _ : state) world.tick();
  state.counters["steps"] = static_cast<double>(world.system<PhysicsWorld>().steps());
}
BENCHMARK(BM_TwentyCarsDriving)->Unit(benchmark::kMicrosecond);

// Full throttle from standstill: game seconds to 100 km/h, as a counter to watch tuning.
void BM_ZeroToHundred(benchmark::State& state) {
  double seconds = 0.0;
  for (auto _ : state) {
    World world;
    testing::make_ground(world, 1000.0f);
    GameObject& car = testing::make_car(world, {0.0f, 1.0f, -900.0f});
    testing::run_seconds(world, 1.0);
    CarController& c = *car.get_component<CarController>();
    c.throttle_input = 1.0f;
    int frames = 0;
    while (c.forward_speed() < 100.0f && frames < 1200) world.tick(), ++frames;
    seconds = frames / 60.0;
  }
  state.counters["game_seconds"] = seconds;
}
BENCHMARK(BM_ZeroToHundred)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace dealership
