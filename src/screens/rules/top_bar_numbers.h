#pragma once
// The numbers of the menu's top bar as it shows them.

#include <cstdint>
#include <string>

// Gold as the top bar writes it: "%lld" up to 999,999, from 1,000,000 the thousands with a
// K ("1000K", "1234K").
std::string MenuGoldText(long long gold);

// The share of the next level's experience reached, for the bar and the percentage: 0 to 1.
// A threshold of 0 or below (a level past the formula's range) shows an empty bar.
float MenuExperienceRatio(int experience, int64_t needed);
