/*
 * Turns raw contest values into texts, picture names and scales, with no state kept between calls.
 */
#include "screens/rules/contest_numbers.h"

namespace contest_numbers {

std::string ownRankingText(int ranking) {
  return ranking <= kLastPlainRanking ? std::to_string(ranking) : "1W+";
}

DaysHours daysAndHours(long long seconds) {
  if (seconds < 0) seconds = 0;
  // 90000 seconds give 1 day and, from 25 % 24, 1 hour; leftover minutes are dropped.
  return {static_cast<int>(seconds / 86400), static_cast<int>((seconds / 3600) % 24)};
}

bool rowHasMedal(int row) { return row >= 0 && row <= 2; }

const char* medalImage(int row) {
  static const char* const kMedals[] = {"JinPai.png", "YinPai.png", "TongPai.png"};
  return rowHasMedal(row) ? kMedals[row] : nullptr;
}

float scoreLabelScale(int length) {
  // Ten characters give 8 / 10 = 0.8; without the casts, integer division would give 0.
  return length > kScoreColumns ? static_cast<float>(kScoreColumns) / static_cast<float>(length)
                                : 1.0f;
}

}  // namespace contest_numbers
