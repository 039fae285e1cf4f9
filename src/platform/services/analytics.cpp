/*
 * Stamps each event from the clock, appends it to the file if one is open, then keeps it in memory
 * whether or not the write worked. The file is opened only in the constructor, so after a failed
 * open the object stays memory only. Open and write failures share one report.
 */
#include "platform/services/analytics.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <utility>

#include <nlohmann/json.hpp>

namespace dealership {
namespace {

double unix_seconds(WallTime t) {
  // The cast cuts anything finer than a millisecond: 1.2345 s counts as 1234 and returns 1.234.
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch());
  return static_cast<double>(ms.count()) / 1000.0;
}

std::string json_line(const AnalyticsEvent& event) {
  nlohmann::ordered_json line;
  line["t"] = event.t;
  line["event"] = event.name;
  // replace: a name that is not valid UTF-8 must not throw out of the game.
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace

Analytics::Analytics(std::filesystem::path file, const Clock& clock, ErrorHandler on_error)
    : path_(std::move(file)), clock_(clock), on_error_(std::move(on_error)) {
  if (path_.empty()) return;
  file_.reset(std::fopen(path_.c_str(), "a"));
  if (!file_) report("cannot open " + path_.string() + ": " + std::strerror(errno));
}

Analytics::~Analytics() = default;

void Analytics::LogEvent(std::string_view name) {
  AnalyticsEvent event{unix_seconds(clock_.now()), std::string(name)};
  if (file_) {
    const std::string line = json_line(event);
    // fwrite may only fill the buffer, so a full disk can first show at the flush.
    const bool written = std::fwrite(line.data(), 1, line.size(), file_.get()) == line.size() &&
                         std::fflush(file_.get()) == 0;
    if (!written) {
      report("cannot write " + path_.string() + ": " + std::strerror(errno));
      std::clearerr(file_.get());  // the next event tries again
    }
  }
  events_.push(std::move(event));
}

void Analytics::report(const std::string& message) {
  if (reported_) return;
  // Set before the handler runs, so a handler that logs an event cannot recurse through here.
  reported_ = true;
  if (on_error_) {
    on_error_("analytics: " + message);
  } else {
    std::cerr << "analytics: " << message << '\n';
  }
}

}  // namespace dealership
