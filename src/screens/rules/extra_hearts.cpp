/*
 * Computes the extra hearts to report, with an empty result meaning no report.
 */
#include "screens/rules/extra_hearts.h"

namespace {
constexpr int kRefillingHearts = 5;
}

std::optional<int> ExtraHeartsAfterSpending(int heartsBefore) {
  if (heartsBefore <= kRefillingHearts) return std::nullopt;
  // Six hearts give 0, which is still a value to report; five give none.
  return heartsBefore - kRefillingHearts - 1;
}

std::optional<int> ExtraHeartsAfterBuying(int hearts) {
  if (hearts < kRefillingHearts) return std::nullopt;
  return hearts - kRefillingHearts;
}
