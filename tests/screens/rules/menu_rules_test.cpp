// The menu's rules with numbers: page snapping and scrolling, the top bar's texts and the
// extra hearts told to the server.
#include <gtest/gtest.h>

#include <string>

#include "logic/game_status.h"
#include "screens/rules/menu_paging.h"
#include "screens/rules/top_bar_numbers.h"

namespace {

// Pages lie side by side to the left: page 0 is shown at x = 0, page 1 at -320 and page 2 at -640.
constexpr float kW = 320.0f;

TEST(MenuPagingTest, ALetGoContainerSnapsToThePageItIsNearest) {
  // The edge between two pages belongs to the later one: x = -160 already snaps to page 1, while
  // -156.8 stays on page 0. Beyond the last page the result is held at 2, as for -1120.
  struct Case {
    float x;
    int page;
  } cases[] = {
      {10, 0},          {0, 0},          {-0.49f * kW, 0}, {-0.5f * kW, 1}, {-kW, 1},
      {-1.49f * kW, 1}, {-1.5f * kW, 2}, {-2 * kW, 2},     {-2.9f * kW, 2}, {-3.5f * kW, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(MenuPaging::SnapPage(c.x, kW), c.page) << "x = " << c.x;
  // A tap moves nothing, so it keeps the page shown.
  for (int page = 0; page < 3; ++page) EXPECT_EQ(MenuPaging::SnapPage(-page * kW, kW), page);
}

TEST(MenuPagingTest, PagesAndSubStatusesMapBothWays) {
  const int subStatuses[] = {kSubStatusMenuContestPage, kSubStatusMenuItemPage,
                             kSubStatusMenuRecommendPage};
  for (int page = 0; page < 3; ++page) {
    EXPECT_EQ(MenuPaging::SubStatusOfPage(page), subStatuses[page]);
    EXPECT_EQ(MenuPaging::PageOfSubStatus(subStatuses[page]), page);
  }
  // Values outside the three pages have fixed answers, -1 for a foreign sub status and
  // kSubStatusDefault for a page number past the end.
  EXPECT_EQ(MenuPaging::PageOfSubStatus(kSubStatusDefault), -1);
  EXPECT_EQ(MenuPaging::SubStatusOfPage(3), kSubStatusDefault);
}

TEST(MenuPagingTest, AScrollOfTwoPagesMovesAHundredAndTwentyAFrameAndEndsExactlyOnTheTarget) {
  MenuPaging paging;
  float x = 0;
  paging.startScroll(x, 2, kW);
  EXPECT_EQ(paging.targetSubStatus(), kSubStatusMenuRecommendPage);
  int frames = 0;
  float lastX = x;
  // The limit of 100 frames makes a scroll that never finishes fail the test instead of hanging
  // it.
  while (paging.isScrolling() && frames < 100) {
    x = paging.step(x);
    ++frames;
    EXPECT_GE(x, -2 * kW) << "never past the target";
    EXPECT_LE(lastX - x, MenuPaging::kScrollStep + 1e-3f);
    lastX = x;
  }
  // Compared without tolerance, so the last step has to set the target itself and not merely come
  // near it.
  EXPECT_EQ(x, -2 * kW);
  EXPECT_EQ(frames, 6) << "640 points: five steps of 120 and a last one of 40";
  EXPECT_EQ(paging.step(x), x) << "a finished scroll moves nothing";

  // Back to the contest page from a little past it: the step points right.
  x = -2 * kW - 30;
  // From x = -670 the target 0 lies to the right, so x has to grow.
  paging.startScroll(x, 0, kW);
  EXPECT_GT(paging.stepSize(), 0);
  while (paging.isScrolling()) x = paging.step(x);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(paging.targetSubStatus(), kSubStatusMenuContestPage);
}

TEST(TopBarNumbersTest, GoldFromAMillionOnShowsThousands) {
  EXPECT_EQ(MenuGoldText(0), "0");
  EXPECT_EQ(MenuGoldText(999999), "999999");
  EXPECT_EQ(MenuGoldText(1000000), "1000K");
  // The thousands are cut, not rounded: 1234.567 becomes 1234.
  EXPECT_EQ(MenuGoldText(1234567), "1234K");
}

TEST(TopBarNumbersTest, TheExperienceShareStaysBetweenNothingAndAFullBar) {
  EXPECT_FLOAT_EQ(MenuExperienceRatio(10, 40), 0.25f);
  EXPECT_FLOAT_EQ(MenuExperienceRatio(90, 40), 1.0f) << "more than the level needs";
  EXPECT_FLOAT_EQ(MenuExperienceRatio(-5, 40), 0.0f);
  EXPECT_FLOAT_EQ(MenuExperienceRatio(10, 0), 0.0f);
  // A negative threshold is handled like zero, since dividing by it would give a negative share.
  EXPECT_FLOAT_EQ(MenuExperienceRatio(10, -2147483600LL), 0.0f) << "a wrapped threshold";
}

}  // namespace
