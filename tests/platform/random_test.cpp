/*
 * Pins down the shared generator through its global functions: a seed restarts the sequence, the
 * raw output matches the standard algorithm, and integer and fraction draws keep to their ranges.
 * The generator is one shared state, so each test seeds it before drawing and does not depend on
 * the tests run before it.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

std::vector<uint32_t> draw(int count) {
  std::vector<uint32_t> values;
  for (int i = 0; i < count; ++i) values.push_back(GC_RandomNext());
  return values;
}

TEST(RandomTest, ASeedRepeatsItsSequence) {
  GC_RandomSeed(77);
  const auto first = draw(50);
  GC_RandomSeed(78);
  const auto other = draw(50);
  GC_RandomSeed(77);
  EXPECT_EQ(draw(50), first);
  EXPECT_NE(other, first);
}

TEST(RandomTest, IsTheStandardMersenneTwisterOnEveryPlatform) {
  // The standard fixes the 10000th output of a default-seeded mt19937.
  GC_RandomSeed(5489u);
  uint32_t value = 0;
  for (int i = 0; i < 10000; ++i) value = GC_RandomNext();
  EXPECT_EQ(value, 4123659995u);
}

TEST(RandomTest, WholeNumbersStayInRangeAndReachBothEnds) {
  GC_RandomSeed(1);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    const int value = GC_RandomInt(-2, 4);
    ASSERT_GE(value, -2);
    ASSERT_LE(value, 4);
    sawLow |= value == -2;
    sawHigh |= value == 4;
  }
  EXPECT_TRUE(sawLow);
  EXPECT_TRUE(sawHigh);
  EXPECT_EQ(GC_RandomInt(5, 5), 5);
  // Reversed bounds are accepted and give the first argument back: 5 and 3 yield 5.
  EXPECT_EQ(GC_RandomInt(5, 3), 5);
  for (int i = 0; i < 100; ++i) {
    const int any = GC_RandomInt(INT_MIN, INT_MAX);  // the full range must not overflow
    (void)any;
  }
}

TEST(RandomTest, FractionsStayBelowOne) {
  GC_RandomSeed(3);
  float smallest = 1, largest = 0;
  for (int i = 0; i < 5000; ++i) {
    const float value = GC_RandomFloat();
    ASSERT_GE(value, 0.0f);
    ASSERT_LT(value, 1.0f);
    smallest = std::min(smallest, value);
    largest = std::max(largest, value);
  }
  // The fixed seed makes these two limits repeatable, not a matter of luck on each run.
  EXPECT_LT(smallest, 0.01f);
  EXPECT_GT(largest, 0.99f);
}

}  // namespace
