#include "screens/rules/heart_display.h"

#include <gtest/gtest.h>

namespace {

TEST(HeartDisplay, TheRefillingHeartFillsFromBelowByTheTimeWaited) {
  const struct {
    int icon, hearts;
    float countdown, fill;
  } cases[] = {
      {2, 2, 120, 0.75f},                     // 120 s left of 480: the lower three quarters
      {2, 2, 480, 0.0f},                      // just spent
      {2, 2, 0, 1.0f},    {0, 2, 120, 1.0f},  // held hearts are whole
      {1, 2, 120, 1.0f},  {3, 2, 120, 0.0f},  // hearts beyond the refilling one are empty
      {4, 0, 240, 0.0f},  {0, 0, 240, 0.5f}, {4, 7, 480, 1.0f},  // more than five: all full
      {1, 1, 600, 0.0f},  // a countdown past a period is held to it
      {1, 1, -5, 1.0f},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(heart_display::iconFill(c.icon, c.hearts, c.countdown), c.fill)
        << "icon " << c.icon << " hearts " << c.hearts << " countdown " << c.countdown;
  }
}

TEST(HeartDisplay, TextShowsTheCountdownBelowFiveTheExtraLivesAboveFiveAndNothingAtFive) {
  const struct {
    int hearts;
    float countdown;
    const char* text;
  } cases[] = {
      {3, 65, "01:05"}, {3, 65.9f, "01:05"}, {0, 480, "08:00"}, {4, 0, "00:00"}, {4, 9.5f, "00:09"},
      {7, 120, "+ 2"},  {5, 0, ""},          {2, -3, "00:00"},  {6, 480, "+ 1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(heart_display::countdownText(c.hearts, c.countdown), c.text)
        << c.hearts << " hearts, " << c.countdown << " s";
  }
}

TEST(HeartDisplay, ASpentHeartFliesFromTheIconItLeftOrFromTheLabel) {
  EXPECT_EQ(heart_display::flightStartIcon(0), 0);
  EXPECT_EQ(heart_display::flightStartIcon(4), 4);
  EXPECT_EQ(heart_display::flightStartIcon(5), heart_display::kHeartIcons);
  EXPECT_EQ(heart_display::flightStartIcon(9), heart_display::kHeartIcons);
  EXPECT_EQ(heart_display::flightStartIcon(-1), 0);
}

}  // namespace
