// Handles: how layers refer to scene objects without raw pointers.
//
// An ObjectId is a slot index plus the slot's generation. A destroyed object's
// slot gets a new generation, so an old id stops resolving instead of dangling.
// Generation 0 is never used: a default ObjectId is the null handle.
#pragma once

#include <cstdint>
#include <functional>

namespace dealership {

struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;

  constexpr bool is_null() const { return generation == 0; }
  constexpr explicit operator bool() const { return generation != 0; }
  friend constexpr bool operator==(ObjectId, ObjectId) = default;
};

}  // namespace dealership

template <>
struct std::hash<dealership::ObjectId> {
  std::size_t operator()(dealership::ObjectId id) const noexcept {
    return (static_cast<std::size_t>(id.generation) << 32) ^ id.index;
  }
};
