// Analytics: custom game events by name, kept in memory and appended to a file.
//
// Offers: LogEvent(name) stamps the event with the clock's now() (Unix seconds with
// milliseconds), keeps it in memory (events(), take_new()) and, when a file is given,
// appends it as one JSON line {"t":1767225600.123,"event":"name"}, flushed at once so
// a crash keeps what was logged. The World passes "analytics.jsonl" in the save dir.
// A file that cannot be opened or written is reported once (to the error callback, or
// to stderr without one) and the events stay in memory; nothing throws.
// Does not: send events anywhere, read the file back, rotate it, or create folders.
// The Clock must outlive the Analytics.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/clock.h"
#include "platform/services/recent_list.h"

namespace dealership {

struct AnalyticsEvent {
  double t = 0.0;  // Unix seconds, millisecond resolution
  std::string name;
  friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

class Analytics {
 public:
  using ErrorHandler = std::function<void(const std::string&)>;

  // `file` empty: memory only. `on_error` gets the one report of a file failure.
  Analytics(std::filesystem::path file, const Clock& clock, ErrorHandler on_error = {});
  ~Analytics();
  Analytics(const Analytics&) = delete;
  Analytics& operator=(const Analytics&) = delete;

  // Records the event in memory and appends it to the file.
  void LogEvent(std::string_view name);
  // The retained events, oldest first; valid until the next LogEvent.
  const std::vector<AnalyticsEvent>& events() const { return events_.items(); }
  // Events logged since the previous take_new().
  std::vector<AnalyticsEvent> take_new() { return events_.take_new(); }

 private:
  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };

  void report(const std::string& message);

  std::filesystem::path path_;
  const Clock& clock_;
  ErrorHandler on_error_;
  std::unique_ptr<std::FILE, FileCloser> file_;
  bool reported_ = false;
  RecentList<AnalyticsEvent> events_;
};

}  // namespace dealership
