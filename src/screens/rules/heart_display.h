#pragma once
// What the lives display of the item page shows: five heart icons, the one being refilled
// filled from below by the time already waited, and beside them the time to the next life
// or the lives held above five.

#include <string>

namespace heart_display {

inline constexpr int kHeartIcons = 5;

// The shown share (0 to 1) of heart icon `icon` (0 to 4), filled from its bottom edge:
// icons below `hearts` are full, icon `hearts` shows 1 - countdown / 480, the others none.
// A countdown outside 0..480 s is held to that range.
float iconFill(int icon, int hearts, float countdownSeconds);

// Below five hearts the whole seconds to the next life as "mm:ss" ("01:05"); above five the
// hearts above five as "+ n" ("+ 2" with seven); at exactly five nothing (a "+ 0" beside a
// full row reads as a missing number).
std::string countdownText(int hearts, float countdownSeconds);

// The icon (0 to 4) a spent heart flies from, with `heartsLeft` after paying; 5 or more
// means the countdown label, which stands beside the full row.
int flightStartIcon(int heartsLeft);

}  // namespace heart_display
