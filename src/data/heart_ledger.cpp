/*
 * Stateless rules that split a heart count at five into refilling hearts and extra ones.
 */
#include "data/heart_ledger.h"

#include <algorithm>

std::optional<int> ExtraHeartsAfterSpending(int heartsBefore) {
  if (heartsBefore <= kRefillingHearts) return std::nullopt;
  return heartsBefore - kRefillingHearts - 1;
}

int HeartsAfterLogin(int savedHearts, int serverExtraHearts) {
  if (serverExtraHearts > 0) return kRefillingHearts + serverExtraHearts;
  return std::clamp(savedHearts, 0, kRefillingHearts);
}

int HeartsAfterBuying(int heartsNow, int heartsWhenBought, int serverTotal) {
  if (serverTotal > kRefillingHearts) return serverTotal;
  // With 3 held at the purchase and a total of 5, 2 were bought; holding 1 now gives 3.
  const int bought = std::max(0, serverTotal - std::min(heartsWhenBought, kRefillingHearts));
  return std::min(kRefillingHearts, std::max(heartsNow, 0) + bought);
}
