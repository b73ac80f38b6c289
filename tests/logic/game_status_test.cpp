/*
 * Checks that resetting from a given level puts that level and the deeper ones back to their
 * defaults, while the levels above keep their values and a level outside 1 to 5 changes nothing.
 */
#include "logic/game_status.h"

#include <gtest/gtest.h>

namespace {

// All five values differ from the defaults 0, -10, -20, -30 and -30, so a level reset by mistake,
// or one that was missed, shows up in the comparison.
GameStatus allSet() { return GameStatus{2, -4, 21, 7, 8}; }

struct ResetCase {
  int level;
  GameStatus expected;
};

class ResetGameStatusTest : public ::testing::TestWithParam<ResetCase> {};

TEST_P(ResetGameStatusTest, ResetsFromTheLevelDown) {
  GameStatus status = allSet();
  status.ResetGameStatus(GetParam().level);
  EXPECT_EQ(status, GetParam().expected) << "level " << GetParam().level;
}

INSTANTIATE_TEST_SUITE_P(
    Levels, ResetGameStatusTest,
    ::testing::Values(ResetCase{1, {0, -10, -20, -30, -30}}, ResetCase{2, {2, -10, -20, -30, -30}},
                      ResetCase{3, {2, -4, -20, -30, -30}}, ResetCase{4, {2, -4, 21, -30, -30}},
                      ResetCase{5, {2, -4, 21, 7, -30}}, ResetCase{0, {2, -4, 21, 7, 8}},
                      ResetCase{6, {2, -4, 21, 7, 8}}, ResetCase{-1, {2, -4, 21, 7, 8}}));

TEST(GameStatusTest, ANewStatusHoldsTheDefaultsAndCopiesCopyEveryLevel) {
  const GameStatus fresh;
  EXPECT_EQ(fresh.mainStatus, MainStatusNone);
  EXPECT_EQ(fresh.subStatus, -10);
  EXPECT_EQ(fresh.detailStatus, -20);
  EXPECT_EQ(fresh.fourthStatus, -30);
  EXPECT_EQ(fresh.fifthStatus, -30);

  GameStatus copy;
  copy = allSet();
  EXPECT_EQ(copy.fifthStatus, 8);
  EXPECT_EQ(copy, allSet());
}

}  // namespace
