// The game's cold start as a tester's script sees it: the built binary started headless
// on the town, one frame, and exit. Times the whole process
// (loading its libraries included) and reports its peak resident memory. Targets: at
// most 10 ms, at most 60 MB. The kernel's peak for a child also holds the memory of
// the process that started it, so this runs first (its file sorts first), while the
// benchmark process is still small.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "fixtures/temp_dir.h"

extern char** environ;

namespace dealership::bench {
namespace {

struct GameRun {
  int exit_code = -1;      // -1: did not run or did not exit
  long peak_rss_kb = 0;
  double cpu_ms = 0.0;     // user and system time: what the start costs apart from waits
};

double ms(const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; }

// Runs the game with `args`, its output to /dev/null.
GameRun run_game(std::vector<std::string> args) {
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
  if (spawned != 0) return {};
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return {};
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, usage.ru_maxrss, ms(usage.ru_utime) + ms(usage.ru_stime)};
}

// saved = 0: a fresh save folder each run (as a test's script starts); 1: the same
// save each run, so the store opens an existing file. A fresh save's first commit and
// the quit's checkpoint wait for the disk, which on a busy machine can dwarf the rest:
// "cpu_ms" is the start's own work.
void BM_ColdStartToFirstTownFrame(benchmark::State& state) {
  const bool saved = state.range(0) != 0;
  testing::TempDir dir("cold_start_bench");
  const std::string script = (dir.path() / "one_frame.txt").string();
  std::ofstream(script) << "frames 1\n";
  int run = 0;
  const auto start_game = [&] {
    const std::string save = (dir.path() / ("save" + std::to_string(saved ? 0 : run++))).string();
    return run_game({"--headless", "--save-dir", save, "--seed", "1", "--clock", "2026-01-01T09:00:00", "--scene",
                     "Town", "--script", script});
  };
  if (saved) start_game();
  long peak_kb = 0;
  double cpu_ms = 0.0;
  for (auto _ : state) {
    const GameRun r = start_game();
    if (r.exit_code != 0) {
      state.SkipWithError(("the game exited with " + std::to_string(r.exit_code)).c_str());
      break;
    }
    peak_kb = std::max(peak_kb, r.peak_rss_kb);
    cpu_ms += r.cpu_ms;
  }
  state.counters["max_rss_mb"] = static_cast<double>(peak_kb) / 1024.0;
  state.counters["cpu_ms"] = cpu_ms / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}
BENCHMARK(BM_ColdStartToFirstTownFrame)->ArgName("saved")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace dealership::bench
