/*
 * Checks how two random numbers become the point where a star burst starts, each reduced by a
 * remainder to the room available on its axis.
 */
#include "screens/rules/star_burst_origin.h"

#include <gtest/gtest.h>

namespace {

TEST(StarBurstOrigin, LiesInTheMiddleFifthsAndTheLowerHalfAboveThePanel) {
  // 320 x 480 with the panel at 236: x from 64 within 192, y from 236 within 122.
  const StarBurstOrigin low = starBurstOrigin(320, 480, 236, 0, 0);
  EXPECT_FLOAT_EQ(low.x, 64);
  EXPECT_FLOAT_EQ(low.y, 236);
  const StarBurstOrigin high = starBurstOrigin(320, 480, 236, 191, 121);
  EXPECT_FLOAT_EQ(high.x, 255);
  EXPECT_FLOAT_EQ(high.y, 357);
  // Numbers past the range wrap: 197 % 192 = 5 gives x = 69.
  const StarBurstOrigin wrapped = starBurstOrigin(320, 480, 236, 192 + 5, 122 + 7);
  EXPECT_FLOAT_EQ(wrapped.x, 69);
  EXPECT_FLOAT_EQ(wrapped.y, 243);
}

TEST(StarBurstOrigin, APanelAtTheTopGivesNoVerticalOffsetInsteadOfDividingByZero) {
  // Half the room below these panels is less than one whole point, which leaves nothing to take a
  // remainder by.
  for (float panelY : {479.0f, 479.5f, 480.0f, 600.0f}) {
    const StarBurstOrigin origin = starBurstOrigin(320, 480, panelY, 12345, 4000000000u);
    EXPECT_FLOAT_EQ(origin.y, panelY) << panelY;
    EXPECT_GE(origin.x, 64);
    EXPECT_LT(origin.x, 256);
  }
  EXPECT_FLOAT_EQ(starBurstOrigin(0, 480, 100, 77, 0).x, 0);
}

}  // namespace
