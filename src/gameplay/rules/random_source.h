#pragma once
// Where the round's rules draw their random numbers. Every rule takes a uniform non-negative
// number modulo a small count, so a replay needs only the seed and the order of draws.

#include <array>
#include <cstdint>

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A uniform 32-bit number; callers take it modulo their count.
  virtual uint32_t next() = 0;
};

// The 32-bit Mersenne Twister, number for number the sequence of std::mt19937 (which keeps
// its words in 64 bits here), in 32-bit words and refilled a block at a time: the rules draw
// every tick, and the server draws thousands of times for each round it replays.
class Mt19937 {
 public:
  explicit Mt19937(uint32_t seed) { this->seed(seed); }
  void seed(uint32_t seed) {
    state_[0] = seed;
    for (uint32_t i = 1; i < kWords; ++i)
      state_[i] = 1812433253u * (state_[i - 1] ^ (state_[i - 1] >> 30)) + i;
    next_ = kWords;
  }
  uint32_t operator()() {
    if (next_ >= kWords) refill();
    uint32_t y = state_[next_++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680u;
    y ^= (y << 15) & 0xefc60000u;
    return y ^ (y >> 18);
  }

 private:
  static constexpr uint32_t kWords = 624;
  static constexpr uint32_t kMiddle = 397;
  static uint32_t twisted(uint32_t upper, uint32_t lower, uint32_t far) {
    const uint32_t y = (upper & 0x80000000u) | (lower & 0x7fffffffu);
    return far ^ (y >> 1) ^ ((y & 1u) ? 0x9908b0dfu : 0u);
  }
  void refill() {
    uint32_t i = 0;
    for (; i < kWords - kMiddle; ++i)
      state_[i] = twisted(state_[i], state_[i + 1], state_[i + kMiddle]);
    for (; i < kWords - 1; ++i)
      state_[i] = twisted(state_[i], state_[i + 1], state_[i + kMiddle - kWords]);
    state_[kWords - 1] = twisted(state_[kWords - 1], state_[0], state_[kMiddle - 1]);
    next_ = 0;
  }

  std::array<uint32_t, kWords> state_;
  uint32_t next_ = kWords;
};

// A seedable source for tests, benchmarks and replays that run without the platform layer.
class SeededRandom final : public RandomSource {
 public:
  explicit SeededRandom(uint32_t seed) : engine_(seed) {}
  uint32_t next() override { return engine_(); }
  // Starts the sequence of `seed` again, as a new source of it would.
  void reseed(uint32_t seed) { engine_.seed(seed); }

 private:
  Mt19937 engine_;
};
