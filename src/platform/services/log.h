// Log: the game's log.
//
// Offers: info / warning / error lines that are echoed to stderr through a private
// spdlog logger ("[warning] text") when at or above the echo level, and always kept
// in memory for tests and the automation protocol (lines(), take_new(), contains()).
// Each Log owns its logger and sink, so several Worlds in one process do not clash.
// The memory list keeps at least the last `keep_lines` lines (10,000 by default).
// Does not: write files, format arguments (text is printed verbatim, braces and all),
// or lock (main thread only).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/recent_list.h"

namespace spdlog {
class logger;
}

namespace dealership {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string text;
  friend bool operator==(const LogLine&, const LogLine&) = default;
};

class Log {
 public:
  // Lines at or above `echo_level` go to stderr when `echo` is set; all go to memory.
  explicit Log(LogLevel echo_level = LogLevel::Warning, bool echo = true,
               std::size_t keep_lines = RecentList<LogLine>::kDefaultKeep);
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  void info(std::string_view text) { write(LogLevel::Info, text); }
  void warning(std::string_view text) { write(LogLevel::Warning, text); }
  void error(std::string_view text) { write(LogLevel::Error, text); }
  // Records one line and echoes it if its level is high enough.
  void write(LogLevel level, std::string_view text);

  // The retained lines, oldest first; valid until the next write.
  const std::vector<LogLine>& lines() const { return lines_.items(); }
  // Lines written since the previous take_new().
  std::vector<LogLine> take_new() { return lines_.take_new(); }
  // Lines dropped from memory before take_new() saw them.
  std::size_t lost_lines() const { return lines_.lost(); }
  // True when some retained line contains `text`.
  bool contains(std::string_view text) const;

  // "info", "warning" or "error".
  static std::string_view level_name(LogLevel level);

 private:
  RecentList<LogLine> lines_;
  std::shared_ptr<spdlog::logger> echo_;  // null when echo is off
};

}  // namespace dealership
