#pragma once
// Where the player's hearts live. A server that keeps the hearts on its own clock sends its
// count with the login and every reply that changes hearts, and that count holds
// (LogicManager::ReceiveServerHearts); these rules are for a server that does not: there the
// phone refills up to five by itself and the server keeps only the extra hearts above five
// ("life_num"). They keep the two in step so that no order of buys, spends, kills and logins
// makes or loses a heart; the whole accounting is written down in server/README.md, "Hearts".

#include <optional>

inline constexpr int kRefillingHearts = 5;

// After spending one of `heartsBefore` hearts: heartsBefore - 6, the extra hearts left, to be
// reported (2018) before the lower count is saved; nothing unless an extra heart was spent.
std::optional<int> ExtraHeartsAfterSpending(int heartsBefore);

// The count after a login that found no change of hearts waiting to be confirmed: five plus
// the server's extra hearts when it holds any, else the saved count but at most five.
int HeartsAfterLogin(int savedHearts, int serverExtraHearts);

// The count when a heart purchase (2008) is confirmed: the server's total (the reply's
// "hearts") when above five, else the hearts held now plus the ones bought
// (`serverTotal - heartsWhenBought`), at most five; hearts refilled while the reply was
// on its way are kept.
int HeartsAfterBuying(int heartsNow, int heartsWhenBought, int serverTotal);
