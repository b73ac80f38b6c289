/*
 * Formats gold and the experience share for display.
 */
#include "screens/rules/top_bar_numbers.h"

#include <algorithm>
#include <cstdio>

namespace {
constexpr long long kLargestPlainGold = 999999;
}

std::string MenuGoldText(long long gold) {
  char text[32];
  if (gold > kLargestPlainGold) {
    // The division drops the remainder, so 1,999,999 reads "1999K".
    std::snprintf(text, sizeof text, "%lldK", gold / 1000);
  } else {
    std::snprintf(text, sizeof text, "%lld", gold);
  }
  return text;
}

float MenuExperienceRatio(int experience, int64_t needed) {
  if (needed <= 0) return 0.0f;
  // Dividing as doubles keeps the fraction: 50 of 200 gives 0.25, not 0.
  const double ratio = static_cast<double>(experience) / static_cast<double>(needed);
  return static_cast<float>(std::clamp(ratio, 0.0, 1.0));
}
