// Costs of the per-frame services: a log line, a random draw, an analytics event.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/services/analytics.h"
#include "platform/services/log.h"
#include "platform/services/random.h"

namespace dealership {
namespace {

// The logger's level is Warning and the line is Info, so this times a call below the threshold.
void BM_LogWriteQuiet(benchmark::State& state) {
  Log log(LogLevel::Warning, false);
  for (auto _ : state) log.info("randomValueCheck3");
  benchmark::DoNotOptimize(log.lines().size());
}
BENCHMARK(BM_LogWriteQuiet);

void BM_RandomIntRange(benchmark::State& state) {
  Random random(42);
  // The integer arguments pick the whole-number draw; the float benchmark below passes 3.0f and
  // 5.0f to time the other one. DoNotOptimize keeps the unused result from being dropped.
  for (auto _ : state) benchmark::DoNotOptimize(random.range(0, 17));
}
BENCHMARK(BM_RandomIntRange);

void BM_RandomFloatRange(benchmark::State& state) {
  Random random(42);
  for (auto _ : state) benchmark::DoNotOptimize(random.range(3.0f, 5.0f));
}
BENCHMARK(BM_RandomFloatRange);

void BM_AnalyticsEventToFile(benchmark::State& state) {
  // The process id in the name keeps benchmark processes running side by side off each other's
  // file.
  const auto path = std::filesystem::temp_directory_path() /
                    ("services_bench_" + std::to_string(::getpid()) + ".jsonl");
  Clock clock = Clock::manual(WallTime(std::chrono::seconds(1767225600)));
  {
    // The inner block destroys the Analytics object before the file is removed below, so its
    // destructor never runs after the removal.
    Analytics analytics(path, clock);
    for (auto _ : state) analytics.LogEvent("car_sell_Skyline");
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_AnalyticsEventToFile);

}  // namespace
}  // namespace dealership
