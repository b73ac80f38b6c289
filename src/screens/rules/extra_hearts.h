#pragma once
// The hearts above the five that refill are extra hearts the server keeps too. These say what
// the phone reports to it (request 2018, "life_num") after a heart is spent or bought.

#include <optional>

// After spending one of `heartsBefore` hearts: heartsBefore - 6, the extra hearts left; nothing
// to report unless an extra heart was spent (heartsBefore above 5).
std::optional<int> ExtraHeartsAfterSpending(int heartsBefore);
// After buying hearts up to `hearts`: hearts - 5; nothing to report below 5.
std::optional<int> ExtraHeartsAfterBuying(int hearts);
