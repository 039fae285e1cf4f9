// The damage model's logic in the frame 20 cars crash (each contact judged and its hit
// started) and in the frame their hits land (flags, health, the store and the shared
// pictures), apart from physics: target 0.5 ms for all 20.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/scene/lifecycle.h"
#include "platform/services/log.h"
#include "workshop/damage_fixture.h"

namespace dealership::bench {
namespace {

constexpr int kCrashingCars = 20;

void BM_DamageTwentyCarsCrashInOneFrame(benchmark::State& state) {
  testing::DamagedCar scene;   // its hub, display and wall; the crashing cars are added
  std::vector<GameObject*> cars;
  for (int i = 0; i < kCrashingCars; ++i) {
    GameObject& car = scene.world.create("Crasher" + std::to_string(i));
    CompleteCarDamageSystem& d = car.add_component<CompleteCarDamageSystem>();
    d.display = scene.damage->display;
    d.savevalue = car.name + "DemadgeValue";
    d.collisionCooldown = 0.0f;   // every iteration is a new crash
    cars.push_back(&car);
  }
  scene.seconds(1.1);
  const ObjectId wall = scene.world.find_by_name("Wall")->id();
  const Collision hit{wall, {0.0f, 0.0f, -12.0f}, 0.0f,
                      {{{}, {}, {0.3f, 0.2f, 2.1f}}, {{}, {}, {-0.3f, 0.2f, 2.1f}}}};
  for (auto _ : state) {
    for (GameObject* car : cars) Lifecycle::collision_enter(*car, hit);
    for (GameObject* car : cars) car->get_component<CompleteCarDamageSystem>()->HandleDamage("front");
    state.PauseTiming();
    for (GameObject* car : cars) car->get_component<CompleteCarDamageSystem>()->stop_all_sequences();
    scene.world.log().take_new();
    state.ResumeTiming();
  }
  state.counters["cars"] = kCrashingCars;
}
BENCHMARK(BM_DamageTwentyCarsCrashInOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dealership::bench
