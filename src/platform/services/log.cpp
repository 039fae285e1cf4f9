#include "platform/services/log.h"

#include <algorithm>
#include <array>
#include <utility>

// spdlog and fmt compiled into this file, the only one that uses them: as shared
// libraries they cost every start of the game their dynamic loading.
#define SPDLOG_FMT_EXTERNAL
#define FMT_HEADER_ONLY
#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_sinks.h>

namespace dealership {
namespace {

struct LevelInfo {
  LogLevel level;
  std::string_view name;
  spdlog::level::level_enum spd;
};

constexpr std::array kLevels{
    LevelInfo{LogLevel::Info, "info", spdlog::level::info},
    LevelInfo{LogLevel::Warning, "warning", spdlog::level::warn},
    LevelInfo{LogLevel::Error, "error", spdlog::level::err},
};

const LevelInfo& info_of(LogLevel level) {
  const auto it = std::find_if(kLevels.begin(), kLevels.end(),
                               [level](const LevelInfo& l) { return l.level == level; });
  return it != kLevels.end() ? *it : kLevels.back();
}

}  // namespace

Log::Log(LogLevel echo_level, bool echo, std::size_t keep_lines) : lines_(keep_lines) {
  if (!echo) return;
  // Not registered with spdlog's global registry: names may repeat across Worlds.
  echo_ = std::make_shared<spdlog::logger>("dealership",
                                           std::make_shared<spdlog::sinks::stderr_sink_mt>());
  echo_->set_pattern("[%l] %v");
  echo_->set_level(info_of(echo_level).spd);
}

Log::~Log() = default;

void Log::write(LogLevel level, std::string_view text) {
  lines_.push(LogLine{level, std::string(text)});
  // The plain string overload: the text is never read as a format string.
  if (echo_) echo_->log(info_of(level).spd, spdlog::string_view_t(text.data(), text.size()));
}

bool Log::contains(std::string_view text) const {
  return std::any_of(lines().begin(), lines().end(), [text](const LogLine& line) {
    return line.text.find(text) != std::string::npos;
  });
}

std::string_view Log::level_name(LogLevel level) { return info_of(level).name; }

}  // namespace dealership
