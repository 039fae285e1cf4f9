// SqliteMemory: SQLite's allocator (internal to the store).
//
// Every statement run frees its cursors and record buffers when it ends and asks for
// them again at the next run; with the C library's malloc behind it, even a frame-end
// commit of one key called it several times. SQLite's blocks go instead through a small
// cache of freed blocks by size class, so a commit in the steady state takes every block
// from the cache. Each class keeps at most kCachedBytes of free blocks (at least two);
// larger blocks, and frees beyond that, go to the C library. SQLite takes an allocator
// only before it starts, so the store installs it before main (save_database.cpp);
// process-wide like SQLite itself, it holds no state of the game. Thread-safe (the
// checkpoint worker frees blocks too).
#pragma once

#include <cstddef>
#include <cstdint>

namespace dealership {

struct SqliteMemoryCounts {
  std::uint64_t from_library = 0;  // blocks taken from the C library since the start
  std::uint64_t from_cache = 0;    // blocks handed out again from the cache
};

// Installs the cache on the first call; whether SQLite uses it (false only if SQLite had
// started before).
bool sqlite_memory_installed();
SqliteMemoryCounts sqlite_memory_counts();

namespace sqlite_memory_detail {
// The usable size a request of `bytes` is given (its class's size), as SQLite asks.
std::size_t rounded_size(std::size_t bytes);
}  // namespace sqlite_memory_detail

}  // namespace dealership
