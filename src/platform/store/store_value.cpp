/*
 * Compares two store values by type, then floats by their bits and ints and strings with the
 * variant's own equality.
 */
#include "platform/store/store_value.h"

#include <bit>
#include <cstdint>

namespace dealership {

bool same_value(const StoreValue& a, const StoreValue& b) {
  if (a.index() != b.index()) return false;
  if (const float* fa = std::get_if<float>(&a))
    return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  return a == b;
}

}  // namespace dealership
