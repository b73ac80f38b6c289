/*
 * Turns removal sizes and levels into points, experience and diamonds.
 */
#include "gameplay/rules/score_formulas.h"

int64_t ZN_GetScore(int cells, bool superMode) {
  int64_t points = 0;
  // Per cell this pays 120, 180 or 240: 3 cells give 360, 4 give 720, 10 give 2400.
  if (cells == 3) {
    points = 360;
  } else if (cells >= 4 && cells <= 9) {
    points = int64_t{cells} * 180;
  } else if (cells >= 10) {
    points = int64_t{cells} * 240;
  }
  return superMode ? points * 2 : points;
}

int64_t ZN_GetUpgradeExpWithLevel(int level) {
  // Unsigned arithmetic gives the two's-complement wrap of 32-bit math without undefined behaviour.
  const uint32_t l = static_cast<uint32_t>(level);
  return static_cast<int32_t>(l * l * l + 20u);
}

int64_t ZN_GetOneGameEndUpgradeExp(int value) { return int64_t{value / 2 + 1}; }

int ZN_GetUpgradeDiamondCnt(int level) {
  if (level <= 0 || level % 2 == 0) return 0;
  // Integer division: level 29 gives 1, level 31 gives 2.
  return level / 30 + 1;
}
