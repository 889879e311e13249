#pragma once
// The seedable random source that all game code draws from.

#include <cstdint>

namespace eng {

class Random {
 public:
  static void Seed(uint64_t seed);
  /// Uniform whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  /// Uniform float in [min, max], both ends included.
  static float Range(float min, float max);
  /// Uniform float in [0, 1].
  static float Value();
  static uint64_t NextU64();
};

}  // namespace eng
