#include "account_hearts.h"

#include <algorithm>

namespace server {

void refillHearts(Account& a, std::int64_t now) {
  if (a.refillHearts >= kRefillingHearts || now < a.nextHeartAt) return;
  // Counted in whole periods, so a late look gives the hearts that came back meanwhile and
  // keeps the next one on its own schedule.
  const std::int64_t missing = kRefillingHearts - a.refillHearts;
  const std::int64_t gained = std::min(missing, 1 + (now - a.nextHeartAt) / kSecondsPerHeart);
  a.refillHearts += int(gained);
  a.nextHeartAt = a.refillHearts < kRefillingHearts ? a.nextHeartAt + gained * kSecondsPerHeart : 0;
}

int heartCount(const Account& a) {
  return std::max(0, a.refillHearts) + std::max(0, a.extraHearts);
}

std::int64_t secondsToNextHeart(const Account& a, std::int64_t now) {
  if (a.refillHearts >= kRefillingHearts) return 0;
  return std::clamp<std::int64_t>(a.nextHeartAt - now, 0, kSecondsPerHeart);
}

bool spendHeart(Account& a, std::int64_t now) {
  refillHearts(a, now);
  if (a.extraHearts > 0) {
    --a.extraHearts;
    return true;
  }
  if (a.refillHearts <= 0) return false;
  // The first heart spent from a full five starts the clock; later ones wait their turn behind it.
  if (a.refillHearts >= kRefillingHearts) a.nextHeartAt = now + kSecondsPerHeart;
  --a.refillHearts;
  return true;
}

void addHearts(Account& a, int count, std::int64_t now) {
  refillHearts(a, now);
  const std::int64_t total = std::int64_t(heartCount(a)) + std::max(0, count);
  if (total >= kRefillingHearts) {
    a.refillHearts = kRefillingHearts;
    a.extraHearts = int(total - kRefillingHearts);
    a.nextHeartAt = 0;
  } else {
    a.refillHearts = int(total);
  }
}

}  // namespace server
