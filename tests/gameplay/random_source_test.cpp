#include "gameplay/rules/random_source.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// A replay on the server must draw exactly what the phone drew: the rules' source gives the
// standard Mersenne Twister's numbers, across several refills of its state and after a reseed.
TEST(SeededRandomTest, DrawsTheStandardMersenneTwistersNumbers) {
  for (const uint32_t seed : {0u, 1u, 5489u, 20261230u, 0x7fffffffu, 0x80000000u, 0xffffffffu}) {
    SeededRandom ours(seed);
    std::mt19937 standard(seed);
    for (int i = 0; i < 3 * 624 + 7; ++i) {
      ASSERT_EQ(ours.next(), static_cast<uint32_t>(standard()))
          << "seed " << seed << ", draw " << i;
    }
    ours.reseed(seed ^ 0x5eedu);
    standard.seed(seed ^ 0x5eedu);
    for (int i = 0; i < 700; ++i) {
      ASSERT_EQ(ours.next(), static_cast<uint32_t>(standard())) << "reseeded " << seed << ", " << i;
    }
  }
}

}  // namespace
