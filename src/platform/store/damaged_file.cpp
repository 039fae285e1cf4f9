/*
 * Renames a database file and its companions to a name built from the local time. The name is
 * settled first, by probing the main and companion names together; then the main file is renamed,
 * followed by whichever companions exist. No state is kept between calls.
 */
#include "platform/store/damaged_file.h"

#include <array>
#include <system_error>

namespace dealership {
namespace {

// SQLite keeps these beside the main file; they belong to it and move with it.
constexpr std::array<const char*, 2> kCompanionSuffixes = {"-wal", "-shm"};

std::string timestamp(std::time_t now) {
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &local);
  return text;
}

bool taken(const std::filesystem::path& candidate) {
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link also counts as taken.
  if (std::filesystem::exists(std::filesystem::symlink_status(candidate, ec))) return true;
  // On POSIX a rename replaces an existing target, so a leftover companion under this name rules
  // it out too.
  for (const char* suffix : kCompanionSuffixes) {
    std::filesystem::path companion = candidate;
    companion += suffix;
    if (std::filesystem::exists(std::filesystem::symlink_status(companion, ec))) return true;
  }
  return false;
}

}  // namespace

std::filesystem::path quarantine_path(const std::filesystem::path& file, std::time_t now) {
  std::filesystem::path base = file;
  // += appends without a separator, so the target stays in the file's own directory.
  base += ".corrupt-" + timestamp(now);
  std::filesystem::path candidate = base;
  for (int n = 1; taken(candidate); ++n) {
    // Starts again from base, so a second clash gives -2 rather than -1-2.
    candidate = base;
    candidate += "-" + std::to_string(n);
  }
  return candidate;
}

std::optional<std::filesystem::path> move_aside(const std::filesystem::path& file,
                                                std::time_t now, std::string& error) {
  const std::filesystem::path target = quarantine_path(file, now);
  std::error_code ec;
  std::filesystem::rename(file, target, ec);
  if (ec) {
    error = "cannot move " + file.string() + " to " + target.string() + ": " + ec.message();
    return std::nullopt;
  }
  for (const char* suffix : kCompanionSuffixes) {
    std::filesystem::path from = file, to = target;
    from += suffix;
    to += suffix;
    if (!std::filesystem::exists(std::filesystem::symlink_status(from, ec))) continue;
    std::filesystem::rename(from, to, ec);
    if (ec) {
      // A stale -wal left beside a fresh file would be replayed into it.
      error = "cannot move " + from.string() + " to " + to.string() + ": " + ec.message();
      return std::nullopt;
    }
  }
  return target;
}

}  // namespace dealership
