#pragma once
// The numbers the contest page shows: the player's own place, the time left in days and
// hours, which rows wear a medal and how far a long score is shrunk to fit its column.

#include <string>

namespace contest_numbers {

// Places above this show as "1W+" (ten thousand and more).
inline constexpr int kLastPlainRanking = 10000;
// Score texts longer than this many characters are scaled down to this width.
inline constexpr int kScoreColumns = 8;

// "10000" up to kLastPlainRanking, "1W+" beyond (the dictionary key of the language's own
// abbreviation, "10K+" in English).
std::string ownRankingText(int ranking);

struct DaysHours {
  int days = 0;
  int hours = 0;  // 0..23
};
// Whole days and the hours left over of a countdown in seconds (negative counts as 0).
DaysHours daysAndHours(long long seconds);

// Rows 0 to 2 (places 1 to 3) show a medal instead of their number.
bool rowHasMedal(int row);
// The medal picture of row 0, 1 or 2; null for other rows.
const char* medalImage(int row);

// The scale of a score label of `length` characters: 1, or kScoreColumns / length when longer.
float scoreLabelScale(int length);

}  // namespace contest_numbers
