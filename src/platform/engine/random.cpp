#include "platform/engine/random.h"

namespace eng {
namespace {

// xoshiro256** seeded by splitmix64: fast, and the same sequence on every platform,
// which the determinism of recorded runs relies on (std distributions are not portable).
struct Xoshiro {
  uint64_t s[4];
  void Seed(uint64_t seed) {
    for (auto& w : s) {
      seed += 0x9E3779B97F4A7C15ull;
      uint64_t z = seed;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
      w = z ^ (z >> 31);
    }
  }
  static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  uint64_t Next() {
    uint64_t result = Rotl(s[1] * 5, 7) * 9;
    uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
  }
};

Xoshiro& Gen() {
  static Xoshiro g = [] {
    Xoshiro x;
    x.Seed(1);
    return x;
  }();
  return g;
}

}  // namespace

void Random::Seed(uint64_t seed) { Gen().Seed(seed); }
uint64_t Random::NextU64() { return Gen().Next(); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps every value equally likely.
  uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
  uint64_t r;
  do r = Gen().Next();
  while (r >= limit);
  return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
}

float Random::Value() {
  // 24 bits over [0, 2^24] inclusive, so both 0 and 1 can come out.
  uint64_t r = Gen().Next() % ((1ull << 24) + 1);
  return static_cast<float>(r) / static_cast<float>(1 << 24);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace eng
