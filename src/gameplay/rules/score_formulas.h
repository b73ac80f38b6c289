#pragma once
// The round's arithmetic for points and levels; pure functions, no state.

#include <cstdint>

// Points of one removal of `cells` diamonds; doubled in super mode. Fewer than 3 cells score 0.
int64_t ZN_GetScore(int cells, bool superMode);

// Experience needed for `level`: level^3 + 20, in 32-bit signed arithmetic (it wraps the way
// stored player records expect for absurd levels).
int64_t ZN_GetUpgradeExpWithLevel(int level);

// Experience step shown when a level is gained at the end of a round: value / 2 + 1.
int64_t ZN_GetOneGameEndUpgradeExp(int value);

// Diamonds awarded on reaching `level`: odd positive levels give level / 30 + 1, others none.
int ZN_GetUpgradeDiamondCnt(int level);
