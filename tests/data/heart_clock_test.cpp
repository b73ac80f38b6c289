#include "data/heart_clock.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(HeartClockTest, OfflineCatchUp) {
  struct Case {
    int hearts;
    float countdown;
    long long offline;
    int heartsAfter;
    float countdownAfter;
    bool granted;
  };
  const Case cases[] = {
      {2, 100, 1000, 4, 60, true},   // over 900: two hearts, 420 s into the next
      {2, 100, 2000, 5, 480, true},  // four hearts would make six: capped at five
      {1, 100, 500, 2, 80, true},
      {3, 300, 120, 3, 180, false},
      {3, 300.7f, 120, 3, 180, false},  // truncated to whole seconds
      {4, 100, 100, 5, 480, true},      // exactly due
      {3, 100, 600, 5, 460, true},      // reaching five exactly keeps the partial period
      {5, 100, 100000, 5, 100, false},  // full: nothing changes, not even the countdown
      {9, 0, 100000, 9, 0, false},
      {0, 480, 1767000000, 5, 480, true},  // never saved: the epoch is long ago
      {3, 300, -1000, 3, 480, false},      // clock set back: at most one full period
      {3, 300, -100, 3, 400, false},
      {3, 300, INT64_MAX, 5, 480, true},  // a damaged time: within range, no overflow
      {-7, 0, INT64_MAX, 5, 480, true},
      {3, 300, INT64_MIN, 3, 480, false},
  };
  for (const Case& c : cases) {
    HeartClock clock{c.hearts, c.countdown};
    EXPECT_EQ(catchUpHeartClock(clock, c.offline), c.granted) << c.hearts << " " << c.offline;
    EXPECT_EQ(clock.hearts, c.heartsAfter) << c.hearts << " " << c.offline;
    EXPECT_FLOAT_EQ(clock.countdown, c.countdownAfter) << c.hearts << " " << c.offline;
  }
}

TEST(HeartClockTest, OfflineTimeIsBelievedOnlyWithinTwentyYearsBackward) {
  const long long now = 1767000000;
  struct Case {
    long long lastLogout;
    long long offline;
  };
  const Case cases[] = {
      {now - 1000, 1000},
      {now, 0},
      {0, now},  // never saved
      {now - kMaxOfflineSeconds, kMaxOfflineSeconds},
      {now - kMaxOfflineSeconds - 1, -1},
      {now + 1, -1},
      {INT64_MIN, -1},
      {INT64_MIN + 1, -1},
      {INT64_MAX, -1},
      {-1, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(offlineSecondsSince(c.lastLogout, now), c.offline) << c.lastLogout;
  EXPECT_EQ(offlineSecondsSince(INT64_MAX, INT64_MIN), -1);
  EXPECT_EQ(offlineSecondsSince(INT64_MIN, INT64_MAX), -1);
}

TEST(HeartClockTest, TickingGrantsOneHeartPerPeriodUpToFive) {
  HeartClock clock{3, 1.0f};
  int granted = 0;
  // 0.025 s ticks for 1 s + 2 periods + a few ticks: the countdown reaches 0 after 1 s, the
  // heart comes on the tick after, and the next one a period later.
  const int ticks = static_cast<int>((1.0f + 2 * kSecondsPerHeart) / 0.025f) + 4;
  for (int i = 0; i < ticks; ++i) granted += tickHeartClock(clock, 0.025f) ? 1 : 0;
  EXPECT_EQ(granted, 2);
  EXPECT_EQ(clock.hearts, 5);
  const float countdown = clock.countdown;
  for (int i = 0; i < 100000; ++i) EXPECT_FALSE(tickHeartClock(clock, 0.025f));
  EXPECT_EQ(clock.hearts, 5);
  EXPECT_EQ(clock.countdown, countdown);
}

TEST(HeartClockTest, HeartComesOnTheTickAfterTheCountdownRunsOut) {
  HeartClock clock{4, 0.05f};
  EXPECT_FALSE(tickHeartClock(clock, 0.025f));
  EXPECT_FALSE(tickHeartClock(clock, 0.025f));
  EXPECT_FLOAT_EQ(clock.countdown, 0.0f);
  EXPECT_TRUE(tickHeartClock(clock, 0.025f));
  EXPECT_EQ(clock.hearts, 5);
  EXPECT_EQ(clock.countdown, kSecondsPerHeart);
}

}  // namespace
