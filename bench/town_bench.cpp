// The real "Town" scene built from assets/ (or a grown copy of them), with a real save
// folder, timed frame by frame as the headless game runs it. Targets:
// - BM_TownIdle (nobody moving): at least 1500x real time (at most 11 us a frame, its
//   store work included) and zero heap allocations a frame;
// - BM_TownDriving (the player drives one car, throttle held): at least 500x real time;
// - BM_TownCars/500 costs at most twice BM_TownCars/17 a frame (parked cars are free);
// - BM_TownStaticPieces/20000 costs no more a frame than /2000 (pieces 1 km apart).
// BM_TownFrame and BM_TownFrameParked are the busy town: every car's market value moves
// each frame (and, in the first, every car is pushed), so each frame writes the store;
// target at most 170 us a frame.
#include <benchmark/benchmark.h>

#include <string>

#include "fixtures/temp_dir.h"
#include "garage/driving_fixture.h"
#include "progression/achievement_manager.h"
#include "scenes/town_fixture.h"
#include "town_assets.h"
#include "town_frames.h"
#include "trade/purchase_flow.h"

namespace dealership::bench {
namespace {

using testing::DrivingTown;
using testing::TempDir;
using testing::Town;

void BM_TownIdle(benchmark::State& state) {
  TempDir dir("town_bench");
  Town town(headless_config(dir.path() / "save"));
  town.ticks(kStartUpFrames);
  measure_frames(state, town.world);
  state.counters["sequences"] = static_cast<double>(town.world.sequences().count());
}
BENCHMARK(BM_TownIdle)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The player owns the first car, walks up, gets in and drives it along the main road
// at full throttle; every lap (5 s, well short of the road's end wall) puts it back at
// the road's start, untimed.
void BM_TownDriving(benchmark::State& state) {
  constexpr int kLapFrames = 300;
  TempDir dir("town_bench");
  DrivingTown town(headless_config(dir.path() / "save"));
  town.ticks(kStartUpFrames);
  town.drive(0);
  town.seconds(1.0);   // the body leaves its parked state and settles on its springs
  const GameObject& road = *town.world.find_any_by_name("MainRoad");
  const Vec3 start = road.position() + Vec3{0.0f, 0.4f, 0.0f};
  const auto back_to_start = [&] {
    town.body(0).teleport(start, road.rotation());
    town.body(0).set_velocity({});
  };
  back_to_start();
  town.world.set_input("throttle", true);
  double driven = 0.0;
  int laps = 0;
  measure_frames(state, FrameLoop{.frame = [&] { town.world.tick(); },
                                  .lap = kLapFrames,
                                  .reset = [&] {
                                    driven += glm::distance(town.car(0).position(), start);
                                    ++laps;
                                    back_to_start();
                                  }});
  // Metres covered in a lap: shows the car really drove.
  state.counters["lap_metres"] = laps ? driven / laps : glm::distance(town.car(0).position(), start);
}
BENCHMARK(BM_TownDriving)->Unit(benchmark::kMicrosecond)->UseRealTime();

void grown_town(benchmark::State& state, TownSize size) {
  TempDir dir("town_bench");
  const auto assets = grown_assets(dir.path(), size);
  Town town(headless_config(dir.path() / "save"), assets);
  town.ticks(kStartUpFrames);
  measure_frames(state, town.world);
  state.counters["cars"] = static_cast<double>(town.gm().cars.size());
  state.counters["pieces"] = static_cast<double>(town.world.find_any_by_name("TownWorld")->children().size());
}

// N parked cars in all: the town's own and copies of its catalogue entries parked on
// free ground.
void BM_TownCars(benchmark::State& state) {
  grown_town(state, TownSize{.cars = static_cast<std::size_t>(state.range(0))});
}
BENCHMARK(BM_TownCars)->Arg(17)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond)->UseRealTime();

// N static pieces in town_world.json: the town's own and copies 1 km apart around it.
void BM_TownStaticPieces(benchmark::State& state) {
  grown_town(state, TownSize{.pieces = static_cast<std::size_t>(state.range(0))});
}
BENCHMARK(BM_TownStaticPieces)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond)->UseRealTime();

// moved_cars: every car is also pushed by hand each frame (so the distance feed runs
// for all of them, and physics re-seats every body); otherwise the cars stand parked
// as they do in play, and only their market values change.
void busy_town(benchmark::State& state, bool moved_cars) {
  TempDir dir("town_bench");
  Town town(headless_config(dir.path() / "save"));
  town.ticks(kStartUpFrames);
  GameManager& gm = town.gm();
  gm.timerstart = gm.lifter = gm.gpsstar = false;
  gm.flow<PurchaseFlow>()->inspectionstart = false;
  measure_frames(state, FrameLoop{.frame = [&] {
    for (std::size_t i = 0; i < gm.cars.size(); ++i) {
      if (moved_cars) {
        GameObject& car = town.world.get(gm.cars[i]);
        car.set_local_position(car.local_position() + Vec3{0.05f, 0.0f, 0.0f});
      }
      gm.carData.totallCarList[i].markeatValue -= 0.01f;
    }
    if (AchievementManager::Instance) AchievementManager::Instance->distanceDriven = 0.0f;
    town.world.tick();
  }});
  state.counters["cars"] = static_cast<double>(gm.cars.size());
}
void BM_TownFrame(benchmark::State& state) { busy_town(state, true); }
void BM_TownFrameParked(benchmark::State& state) { busy_town(state, false); }
BENCHMARK(BM_TownFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_TownFrameParked)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace dealership::bench
