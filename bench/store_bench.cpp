// One game frame of saving: 200 key writes, each followed by a flush, over a
// store of 1000 keys. Compares the SaveStore (one commit at frame end) with
// (b) rewriting the whole file as text and fsyncing on every flush, and
// (c) SQLite autocommit, every write its own transaction (WAL, synchronous=NORMAL).
// Target: the SaveStore commits a frame of 200 changed keys in at most 100 us.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "fixtures/temp_dir.h"
#include "platform/store/save_store.h"

namespace dealership {
namespace {

constexpr int kKeys = 1000;
constexpr int kWritesPerFrame = 200;

using testing::TempDir;

const std::vector<std::string>& key_set() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k;
    for (int i = 0; i < kKeys; ++i) k.push_back("car" + std::to_string(i) + "carBuyPrise");
    return k;
  }();
  return keys;
}

// The i-th write of a frame: a spread of keys, a value that always changes.
const std::string& frame_key(int frame, int i) {
  return key_set()[(frame * 37 + i * 5) % kKeys];
}
int frame_value(int frame, int i) { return frame * kWritesPerFrame + i + 1; }

void finish(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * kWritesPerFrame);
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}

// Frames of `writes` changed keys over a save of kKeys, each write flushed, each frame
// committed in one transaction. Reports the longest commit (wall time): the frame hitch
// a player would see.
void flushed_frames(benchmark::State& state, int writes) {
  TempDir dir("store_bench");
  SaveStore store(dir.path());
  for (const std::string& key : key_set()) store.set_int(key, 0);
  store.commit();
  int frame = 0;
  std::chrono::steady_clock::duration longest{};
  for (auto _ : state) {
    for (int i = 0; i < writes; ++i) {
      store.set_int(frame_key(frame, i), frame_value(frame, i));
      store.flush();
    }
    const auto start = std::chrono::steady_clock::now();
    store.commit();  // the engine's frame-end commit
    longest = std::max(longest, std::chrono::steady_clock::now() - start);
    ++frame;
  }
  state.counters["longest_commit_us"] = std::chrono::duration<double, std::micro>(longest).count();
}

void BM_SaveStoreFrameCommit(benchmark::State& state) {
  flushed_frames(state, kWritesPerFrame);
  finish(state);
}
BENCHMARK(BM_SaveStoreFrameCommit)->Unit(benchmark::kMicrosecond);

// The commit of N changed keys (their writes timed too: the commit is what a frame pays
// for them); the goal is 200 keys in 100 µs.
void BM_StoreCommit(benchmark::State& state) {
  const int changed = static_cast<int>(state.range(0));
  flushed_frames(state, changed);
  state.SetItemsProcessed(state.iterations() * changed);
}
BENCHMARK(BM_StoreCommit)->Arg(1)->Arg(10)->Arg(200)->Unit(benchmark::kMicrosecond);

// A long run at play speed: 60 frames a second, each rewriting 200 of the keys unflushed
// (a clock's, a counter's kind) and every 30th flushing (a trade); the frame ends commit
// as the engine's do, so the log fills and is moved into the file several times. Each
// iteration is one frame end, timed by the wall clock; the rest of the frame is slept.
// Reports the longest: the hitch a player would see.
void BM_StoreFrameEndsAtPlaySpeed(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  constexpr auto kFrame = std::chrono::microseconds(16667);
  TempDir dir("store_bench");
  SaveStore store(dir.path());
  for (const std::string& key : key_set()) store.set_int(key, 0);
  store.commit();
  int frame = 0;
  Clock::duration longest{};
  auto next_frame = Clock::now();
  for (auto _ : state) {
    for (int i = 0; i < kWritesPerFrame; ++i) store.set_int(frame_key(frame, i), frame_value(frame, i));
    if (frame % 30 == 0) store.flush();
    const auto start = Clock::now();
    store.end_frame();
    const auto took = Clock::now() - start;
    state.SetIterationTime(std::chrono::duration<double>(took).count());
    longest = std::max(longest, took);
    ++frame;
    std::this_thread::sleep_until(next_frame += kFrame);
  }
  state.counters["longest_frame_end_us"] = std::chrono::duration<double, std::micro>(longest).count();
}
BENCHMARK(BM_StoreFrameEndsAtPlaySpeed)->UseManualTime()->Iterations(900)->Unit(benchmark::kMicrosecond);

// Baseline: every flush writes all keys as text and fsyncs.
void rewrite_file(const std::filesystem::path& file, const std::map<std::string, int>& values) {
  std::string text;
  for (const auto& [key, value] : values) text += key + "=" + std::to_string(value) + "\n";
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  benchmark::DoNotOptimize(::write(fd, text.data(), text.size()));
  ::fsync(fd);
  ::close(fd);
}

void BM_NaiveRewriteAndFsyncEveryFlush(benchmark::State& state) {
  TempDir dir("store_bench");
  const auto file = dir.path() / "save.txt";
  std::map<std::string, int> values;
  for (const std::string& key : key_set()) values[key] = 0;
  rewrite_file(file, values);
  int frame = 0;
  for (auto _ : state) {
    for (int i = 0; i < kWritesPerFrame; ++i) {
      values[frame_key(frame, i)] = frame_value(frame, i);
      rewrite_file(file, values);  // the flush
    }
    ++frame;
  }
  finish(state);
}
BENCHMARK(BM_NaiveRewriteAndFsyncEveryFlush)->Unit(benchmark::kMicrosecond);

void BM_SqliteAutocommitPerWrite(benchmark::State& state) {
  TempDir dir("store_bench");
  sqlite3* db = nullptr;
  sqlite3_open((dir.path() / "save.db").c_str(), &db);
  sqlite3_exec(db,
               "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
               "CREATE TABLE store (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"
               " WITHOUT ROWID",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* upsert = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO store (key, type, value) VALUES (?1, 1, ?2)"
                     " ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                     -1, &upsert, nullptr);
  auto write = [&](const std::string& key, int value) {
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert, 2, value);
    sqlite3_step(upsert);
    sqlite3_reset(upsert);
  };
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  for (const std::string& key : key_set()) write(key, 0);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  int frame = 0;
  for (auto _ : state) {
    for (int i = 0; i < kWritesPerFrame; ++i) write(frame_key(frame, i), frame_value(frame, i));
    ++frame;
  }
  sqlite3_finalize(upsert);
  sqlite3_close(db);
  finish(state);
}
BENCHMARK(BM_SqliteAutocommitPerWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dealership
