#pragma once
// Where the round's rules draw their random numbers. Every rule takes a uniform non-negative
// number modulo a small count, so a replay needs only the seed and the order of draws.

#include <cstdint>
#include <random>

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A uniform 32-bit number; callers take it modulo their count.
  virtual uint32_t next() = 0;
};

// A seedable source for tests, benchmarks and replays that run without the platform layer.
class SeededRandom final : public RandomSource {
 public:
  explicit SeededRandom(uint32_t seed) : engine_(seed) {}
  uint32_t next() override { return static_cast<uint32_t>(engine_()); }
  // Starts the sequence of `seed` again, as a new source of it would.
  void reseed(uint32_t seed) { engine_.seed(seed); }

 private:
  std::mt19937 engine_;
};
