// Moving a damaged save file aside so that a fresh one can take its place.
//
// Offers the quarantine name scheme (<file>.corrupt-YYYYMMDDTHHMMSS, with -N
// added until the name is free) and the move of the file with its -wal and -shm
// companions. Never deletes or overwrites anything.
#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

namespace dealership {

// The first free quarantine path for `file` at local time `now`.
std::filesystem::path quarantine_path(const std::filesystem::path& file, std::time_t now);

// Moves `file` (and its -wal/-shm) to quarantine_path(file, now). Returns the new
// path of the main file, or nullopt with `error` set when it could not be moved.
std::optional<std::filesystem::path> move_aside(const std::filesystem::path& file,
                                                std::time_t now, std::string& error);

}  // namespace dealership
