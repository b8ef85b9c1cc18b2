#pragma once
// The one random generator behind every draw of the game, seeded once so runs can be replayed.
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }
  void Seed(uint64_t seed) {
    seed_ = seed;
    gen_.seed(seed);
  }
  uint64_t seed() const { return seed_; }

  // [minInclusive, maxExclusive); returns min when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // [min, max], both inclusive.
  float Range(float min, float max);
  // [0, 1]
  float value();
  uint64_t Next() { return gen_(); }

  // Facade over the current world's generator.
  static int RangeInt(int minInclusive, int maxExclusive);
  static float RangeFloat(float min, float max);
  static float Value();

 private:
  uint64_t seed_ = 0;
  std::mt19937_64 gen_;
};

}  // namespace engine
