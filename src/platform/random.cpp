#include "platform/random.h"

#include <random>

namespace {
// mt19937's output is fixed by the standard; the mapping below is ours, so a seed gives the
// same game everywhere (std::uniform_int_distribution differs between libraries).
std::mt19937& generator() {
  static std::mt19937 engine(5489u);
  return engine;
}
}  // namespace

void GC_RandomSeed(uint32_t seed) { generator().seed(seed); }

uint32_t GC_RandomNext() { return static_cast<uint32_t>(generator()()); }

int GC_RandomInt(int low, int high) {
  if (high <= low) return low;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(high) - low) + 1;
  const uint64_t pick = (static_cast<uint64_t>(GC_RandomNext()) * span) >> 32;
  return static_cast<int>(static_cast<int64_t>(low) + static_cast<int64_t>(pick));
}

float GC_RandomFloat() {
  // 24 bits fill a float's mantissa exactly, so the result never rounds up to 1.
  return static_cast<float>(GC_RandomNext() >> 8) * (1.0f / 16777216.0f);
}
