/*
 * Hands SQLite its memory from free lists, one per size class, and falls back to malloc when a
 * list is empty or the request is too large for one. A request is rounded up to its class size,
 * and a freed block returns to the list of that same class, where the next request finds it. The
 * size kept in front of each block is what lets free and realloc work from the pointer alone. One
 * mutex guards the lists, their counts and the counters. The allocator must be installed before
 * SQLite initializes.
 */
#include "platform/store/sqlite_memory.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

namespace dealership {
namespace sqlite_memory_detail {

// Classes: 16-byte steps up to 256 bytes, then four steps per doubling up to 64 KiB, so
// a block wastes at most a quarter of its size.
constexpr std::size_t kFineLimit = 256;
constexpr std::size_t kLargestCached = 64 * 1024;
constexpr int kFineClasses = 16;
constexpr int kClasses = kFineClasses + 4 * 8;  // 256 to 64 KiB is eight doublings
constexpr std::size_t kCachedBytes = 32 * 1024;
// Each block starts with its usable size; 16 bytes keep the caller's part aligned as
// malloc's is.
constexpr std::size_t kHeader = 16;

// For 1 <= bytes <= kLargestCached.
int class_of(std::size_t bytes) {
  if (bytes <= kFineLimit) return static_cast<int>((std::max<std::size_t>(bytes, 1) + 15) / 16) - 1;
  // Using bytes - 1 keeps an exact power of two in the doubling below it. 300 gives doubling 8,
  // step 64 and 1 step, so class 16 of 320 bytes; 512 gives 4 steps, so class 19 of exactly 512.
  const int doubling = static_cast<int>(std::bit_width(bytes - 1)) - 1;  // 2^d < bytes <= 2^(d+1)
  const std::size_t step = std::size_t{1} << (doubling - 2);
  const std::size_t steps = (bytes - (std::size_t{1} << doubling) + step - 1) / step;  // 1 to 4
  return kFineClasses + (doubling - 8) * 4 + static_cast<int>(steps) - 1;
}

std::size_t class_size(int c) {
  if (c < kFineClasses) return static_cast<std::size_t>(c + 1) * 16;
  const int doubling = 8 + (c - kFineClasses) / 4;
  const std::size_t steps = static_cast<std::size_t>((c - kFineClasses) % 4) + 1;
  return (std::size_t{1} << doubling) + steps * (std::size_t{1} << (doubling - 2));
}

std::size_t rounded_size(std::size_t bytes) {
  if (bytes <= kLargestCached) return class_size(class_of(bytes));
  return (bytes + 7) & ~std::size_t{7};
}

// The link lies in the caller's part of a freed block, so a list needs no memory of its own and
// the size header stays intact. The smallest class, 16 bytes, has room for it.
struct FreeBlock {
  FreeBlock* next;
};

struct BlockCache {
  std::mutex mutex;
  std::array<FreeBlock*, kClasses> free{};
  std::array<std::size_t, kClasses> count{};
  SqliteMemoryCounts counts;
};

// constinit has the cache ready before any dynamic initializer runs, and the install may happen in
// one.
constinit BlockCache g_block_cache;

std::size_t usable_size(const void* block) {
  std::size_t usable;
  std::memcpy(&usable, static_cast<const char*>(block) - kHeader, sizeof usable);
  return usable;
}

void* from_library(std::size_t usable) {
  {
    // The lock ends before malloc, so other threads do not wait for the library.
    const std::lock_guard lock(g_block_cache.mutex);
    ++g_block_cache.counts.from_library;
  }
  char* raw = static_cast<char*>(std::malloc(kHeader + usable));
  if (!raw) return nullptr;
  std::memcpy(raw, &usable, sizeof usable);
  return raw + kHeader;
}

void* cached_malloc(int bytes) {
  if (bytes <= 0) return nullptr;
  const std::size_t wanted = static_cast<std::size_t>(bytes);
  if (wanted <= kLargestCached) {
    const int c = class_of(wanted);
    const std::lock_guard lock(g_block_cache.mutex);
    if (FreeBlock* block = g_block_cache.free[c]) {
      g_block_cache.free[c] = block->next;
      --g_block_cache.count[c];
      ++g_block_cache.counts.from_cache;
      return block;
    }
  }
  return from_library(rounded_size(wanted));
}

void cached_free(void* block) {
  if (!block) return;
  const std::size_t usable = usable_size(block);
  if (usable <= kLargestCached) {
    // A class size maps back to its own class, so the block joins the list that serves its size.
    const int c = class_of(usable);
    // 16-byte blocks may pile up to 2048; for 64 KiB the division gives 0 and the minimum of 2
    // applies.
    const std::size_t keep = std::max<std::size_t>(2, kCachedBytes / usable);
    const std::lock_guard lock(g_block_cache.mutex);
    if (g_block_cache.count[c] < keep) {
      g_block_cache.free[c] = new (block) FreeBlock{g_block_cache.free[c]};
      ++g_block_cache.count[c];
      return;
    }
  }
  std::free(static_cast<char*>(block) - kHeader);
}

void* cached_realloc(void* block, int bytes) {
  if (!block) return cached_malloc(bytes);
  const std::size_t old_size = usable_size(block);
  // Growing from 300 to 310 bytes stays within the 320-byte class, so the block is kept and
  // nothing is copied.
  if (bytes > 0 && rounded_size(static_cast<std::size_t>(bytes)) == old_size) return block;
  void* moved = cached_malloc(bytes);
  // On failure the old block is neither freed nor changed and still belongs to the caller, as with
  // realloc.
  if (!moved) return nullptr;
  std::memcpy(moved, block, std::min(old_size, static_cast<std::size_t>(bytes)));
  cached_free(block);
  return moved;
}

int cached_size(void* block) { return block ? static_cast<int>(usable_size(block)) : 0; }
// Must give the same size as cached_malloc does. The max keeps class_of's lower bound of 1, so 0
// becomes 16.
int cached_roundup(int bytes) { return static_cast<int>(rounded_size(static_cast<std::size_t>(std::max(bytes, 1)))); }
int cached_init(void*) { return SQLITE_OK; }
void cached_shutdown(void*) {}

bool install() {
  static sqlite3_mem_methods methods = {cached_malloc, cached_free,   cached_realloc,  cached_size,
                                        cached_roundup, cached_init, cached_shutdown, nullptr};
  return sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK;
}

}  // namespace sqlite_memory_detail

bool sqlite_memory_installed() {
  static const bool installed = sqlite_memory_detail::install();
  return installed;
}

SqliteMemoryCounts sqlite_memory_counts() {
  // Both counters are copied under the lock, so they belong to the same moment.
  const std::lock_guard lock(sqlite_memory_detail::g_block_cache.mutex);
  return sqlite_memory_detail::g_block_cache.counts;
}

}  // namespace dealership
