/*
 * Lets the first request through and spaces later unforced ones by elapsed time.
 */
#include "screens/rules/ranking_throttle.h"

bool RankingThrottle::take(bool force) {
  if (!force && sentOnce_ && sinceLast_ < kInterval) return false;
  sentOnce_ = true;
  sinceLast_ = 0;
  return true;
}
