// Heap allocations made by the benchmark process, for the allocations-per-frame figures.
// heap_count.cpp replaces malloc and the global operator new in this binary only.
#pragma once

#include <cstdint>

namespace dealership::bench {

struct HeapCount {
  std::uint64_t all = 0;   // every malloc, calloc and realloc: ours, Bullet's, SQLite's
  std::uint64_t cpp = 0;   // the share that came through operator new
};

HeapCount heap_count();

}  // namespace dealership::bench
