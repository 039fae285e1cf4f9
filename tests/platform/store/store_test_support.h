// Helpers for the save store tests: a temporary save directory, an error log, a copy of
// the save as a crash would leave it and a hand-stepped real-time clock.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/temp_dir.h"
#include "platform/store/save_store.h"

namespace dealership::store_test {

using TempDir = dealership::testing::TempDir;

// Collects what a store reports, for checking that an error names the file.
struct ErrorLog {
  std::vector<std::string> messages;
  StoreErrorSink sink() {
    return [this](const std::string& message) { messages.push_back(message); };
  }
  std::string joined() const {
    std::string all;
    for (const auto& m : messages) all += m + "\n";
    return all;
  }
};

// What a kill -9 now would leave behind: the running store's file and its write-ahead
// log copied aside and opened there, as the next start would (the game holds its own
// file locked).
class CrashCopy {
 public:
  explicit CrashCopy(const SaveStore& running) {
    for (const std::string suffix : {"", "-wal"}) {
      const std::filesystem::path from = running.file().string() + suffix;
      if (std::filesystem::exists(from)) std::filesystem::copy_file(from, dir_.path() / ("save.db" + suffix));
    }
    store_ = std::make_unique<SaveStore>(dir_.path());
  }
  const SaveStore& store() const { return *store_; }

 private:
  TempDir dir_;
  std::unique_ptr<SaveStore> store_;
};

// A real-time source the test steps by hand.
struct StepClock {
  std::chrono::steady_clock::time_point now{};
  SaveStore::RealClock source() {
    return [this] { return now; };
  }
};

inline std::string read_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_bytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace dealership::store_test
