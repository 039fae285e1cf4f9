#include "platform/services/random.h"

#include <algorithm>
#include <utility>

namespace dealership {
namespace {

// 24 bits fill a float's mantissa; dividing by 2^24 - 1 makes both ends reachable.
constexpr int kFloatBits = 24;
constexpr float kFloatScale = 1.0f / static_cast<float>((1u << kFloatBits) - 1);

}  // namespace

Random::Random(std::uint64_t seed) : engine_(seed) {}

void Random::seed(std::uint64_t seed) { engine_.seed(seed); }

float Random::value() {
  return static_cast<float>(engine_() >> (64 - kFloatBits)) * kFloatScale;
}

float Random::range(float min, float max) {
  if (min > max) std::swap(min, max);
  const double u = value();
  // In double so that max - min cannot overflow; the clamp absorbs rounding at the ends.
  const auto picked = static_cast<float>(min + (static_cast<double>(max) - min) * u);
  return std::clamp(picked, min, max);
}

int Random::range(int min, int max) {
  if (max <= min) return min;
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
  // Lemire: the high half of x * span is uniform once low halves below 2^32 mod span are rejected.
  std::uint64_t product = (engine_() >> 32) * span;
  auto low = static_cast<std::uint32_t>(product);
  if (low < span) {
    const std::uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      product = (engine_() >> 32) * span;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(product >> 32));
}

}  // namespace dealership
