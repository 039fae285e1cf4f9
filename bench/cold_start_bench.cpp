// The game's cold start as a tester's script sees it: the built binary started headless
// on the town with a fresh save folder, one frame, and exit. Times the whole process
// (loading its libraries included) and reports its peak resident memory. Targets: at
// most 10 ms, at most 60 MB. The kernel's peak for a child also holds the memory of
// the process that started it, so this runs first (its file sorts first), while the
// benchmark process is still small.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "fixtures/temp_dir.h"

extern char** environ;

namespace dealership::bench {
namespace {

// Runs the game with `args`, its output to /dev/null; the exit code (-1: did not run)
// and its peak resident memory in kilobytes.
std::pair<int, long> run_game(std::vector<std::string> args) {
  args.insert(args.begin(), DEALERSHIP_GAME_BINARY);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (spawned != 0) return {-1, 0};
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return {-1, 0};
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, usage.ru_maxrss};
}

void BM_ColdStartToFirstTownFrame(benchmark::State& state) {
  testing::TempDir dir("cold_start_bench");
  const std::string script = (dir.path() / "one_frame.txt").string();
  std::ofstream(script) << "frames 1\n";
  long peak_kb = 0;
  int run = 0;
  for (auto _ : state) {
    const std::string save = (dir.path() / ("save" + std::to_string(run++))).string();
    const auto [code, rss_kb] = run_game({"--headless", "--save-dir", save, "--seed", "1", "--clock",
                                          "2026-01-01T09:00:00", "--scene", "Town", "--script", script});
    if (code != 0) {
      state.SkipWithError(("the game exited with " + std::to_string(code)).c_str());
      break;
    }
    peak_kb = std::max(peak_kb, rss_kb);
  }
  state.counters["max_rss_mb"] = static_cast<double>(peak_kb) / 1024.0;
}
BENCHMARK(BM_ColdStartToFirstTownFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace dealership::bench
