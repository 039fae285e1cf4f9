// Helpers for the save store tests: a temporary save directory and an error log.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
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

inline std::string read_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_bytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace dealership::store_test
