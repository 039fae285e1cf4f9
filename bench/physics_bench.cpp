// Physics step cost: twenty cars driving in circles, and a parked town.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/packages/vehicle/car_fixture.h"
#include "platform/physics/physics_fixture.h"

namespace dealership {
namespace {

void build_lot(World& world, int cars, bool parked) {
  testing::make_ground(world, 500.0f);
  for (int i = 0; i < cars; ++i) {
    GameObject& car =
        testing::make_car(world, {static_cast<float>(i % 5) * 12.0f, 1.0f, static_cast<float>(i / 5) * 12.0f},
                          "Car" + std::to_string(i));
    CarController& c = *car.get_component<CarController>();
    if (parked) {
      c.set_wheels_enabled(false);
      car.get_component<RigidBody>()->is_kinematic = true;
    } else {
      c.throttle_input = 0.6f;
      c.steer_input = 0.5f;
    }
  }
  testing::run_seconds(world, 1.0);
}

// One frame of 1/60 s is one fixed step: cars, wheels, contacts and pose write-back.
void BM_TwentyCarsDriving(benchmark::State& state) {
  World world;
  build_lot(world, 20, false);
  for (auto _ : state) world.tick();
  state.counters["steps"] = static_cast<double>(world.system<PhysicsWorld>().steps());
}
BENCHMARK(BM_TwentyCarsDriving)->Unit(benchmark::kMicrosecond);

// Real-time factor of a parked town: 1/60 s of game time over the frame's cost.
void BM_ParkedTown(benchmark::State& state) {
  World world;
  build_lot(world, 20, true);
  for (auto _ : state) world.tick();
  state.counters["x_real_time"] =
      benchmark::Counter(static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ParkedTown)->Unit(benchmark::kMicrosecond);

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
