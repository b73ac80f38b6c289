/*
 * Compares the score and level formulas with fixed tables, including zero, negative and
 * overflowing input.
 */
#include "gameplay/rules/score_formulas.h"

#include <gtest/gtest.h>

namespace {

struct ScoreCase {
  int cells;
  bool superMode;
  int64_t points;
};

TEST(ScoreFormulas, PointsOfOneRemoval) {
  // The rate per cell grows with the removal: 3 cells earn 120 each, the rows with 4, 5 and 9 earn
  // 180, and those with 10 and 56 earn 240. Super mode doubles it: 56 * 240 * 2 = 26880. Fewer
  // than three cells earn nothing.
  const ScoreCase cases[] = {
      {3, false, 360}, {3, true, 720},    {5, false, 900},  {9, false, 1620},
      {9, true, 3240}, {10, false, 2400}, {10, true, 4800}, {4, false, 720},
      {2, true, 0},    {0, false, 0},     {-4, false, 0},   {56, true, 26880},
  };
  for (const ScoreCase& c : cases) {
    EXPECT_EQ(ZN_GetScore(c.cells, c.superMode), c.points)
        << c.cells << " cells, super " << c.superMode;
  }
}

TEST(ScoreFormulas, LevelArithmetic) {
  const std::pair<int, int64_t> exp[] = {{1, 21}, {10, 1020}, {0, 20}, {-2, 12}};
  for (auto [level, value] : exp) EXPECT_EQ(ZN_GetUpgradeExpWithLevel(level), value) << level;
  // Past 1290 the cube leaves 32 bits and wraps the way the stored records were computed.
  EXPECT_EQ(ZN_GetUpgradeExpWithLevel(1291),
            static_cast<int64_t>(static_cast<int32_t>(1291u * 1291u * 1291u + 20u)));
  EXPECT_LT(ZN_GetUpgradeExpWithLevel(1291), 0);

  // The values fit value / 2 + 1 with division towards zero: -3 gives -1 + 1 = 0, where rounding
  // down would give -1.
  const std::pair<int, int64_t> step[] = {{-3, 0}, {3, 2}, {0, 1}, {10, 6}, {-4, -1}};
  for (auto [value, result] : step) EXPECT_EQ(ZN_GetOneGameEndUpgradeExp(value), result) << value;

  const std::pair<int, int> diamonds[] = {{1, 1},  {2, 0},  {31, 2}, {59, 2},
                                          {61, 3}, {-1, 0}, {0, 0},  {29, 1}};
  for (auto [level, count] : diamonds) EXPECT_EQ(ZN_GetUpgradeDiamondCnt(level), count) << level;
}

}  // namespace
