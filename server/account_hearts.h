#pragma once
// An account's hearts on the server's own clock: up to five refill, one every 480 s after the
// one before; bought hearts above five never refill. No time the phone reports enters here:
// every moment is the server's, so no setting of a phone's clock gives or takes a heart.
#include <cstdint>

#include "storage.h"

namespace server {

inline constexpr int kRefillingHearts = 5;
inline constexpr std::int64_t kSecondsPerHeart = 480;

// Brings the refilling hearts up to `now`: every whole period since the next heart was due
// adds one, up to five. A clock that went back (an earlier `now`) gives nothing.
void refillHearts(Account& account, std::int64_t now);

// The hearts the account holds at the last refill: refilling ones plus extra ones.
int heartCount(const Account& account);

// Seconds from `now` to the next refilled heart, 0 when the refilling five are full.
std::int64_t secondsToNextHeart(const Account& account, std::int64_t now);

// Takes one heart for a round at `now` (extra hearts first); false, changing nothing, when the
// account holds none at that moment.
bool spendHeart(Account& account, std::int64_t now);

// Adds `count` bought hearts at `now`: they fill the refilling five first, the rest are extra.
void addHearts(Account& account, int count, std::int64_t now);

}  // namespace server
