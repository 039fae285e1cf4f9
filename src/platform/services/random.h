// Random: the one seedable random generator of the game.
//
// Offers: uniform floats in a closed range, uniform ints in a half-open range, and
// value() in [0, 1]. Draws are bit-for-bit the same on every standard library: the
// engine is std::mt19937_64 (fully specified) and the mapping to ranges is ours
// (ints are unbiased, by Lemire's multiply-and-reject).
// Does not: offer distributions other than uniform, or lock (main thread only).
// Bounds must be finite; with a NaN bound the result is unspecified but in no case UB.
#pragma once

#include <cstdint>
#include <random>

namespace dealership {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0);
  // Restarts the sequence; the same seed gives the same draws.
  void seed(std::uint64_t seed);

  // Uniform in [min, max], both inclusive; the bounds are swapped if min > max.
  float range(float min, float max);
  // Uniform in [min, max); returns min when max <= min.
  int range(int min, int max);
  // Uniform in [0, 1], both inclusive.
  float value();

 private:
  std::mt19937_64 engine_;
};

}  // namespace dealership
