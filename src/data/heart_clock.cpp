#include "data/heart_clock.h"

#include <cmath>

bool tickHeartClock(HeartClock& clock, float dt) {
  if (clock.hearts >= kMaxRegeneratedHearts) return false;
  if (clock.countdown > 0.0f) {
    clock.countdown -= dt;
    return false;
  }
  clock.countdown = kSecondsPerHeart;
  clock.hearts += 1;
  return true;
}

bool catchUpHeartClock(HeartClock& clock, long long elapsedSeconds) {
  if (clock.hearts >= kMaxRegeneratedHearts) return false;
  // Longer than this fills any heart count a record can hold, and keeps the sums below in
  // range of their types.
  if (elapsedSeconds > kMaxOfflineSeconds) elapsedSeconds = kMaxOfflineSeconds;
  float elapsed = static_cast<float>(elapsedSeconds);
  float countdown = clock.countdown;
  if (elapsed < countdown) {
    float left = std::trunc(countdown - elapsed);
    if (left < 0.0f) left = 0.0f;
    // Time running backwards must not push the next heart beyond one full period.
    if (left > kSecondsPerHeart) left = kSecondsPerHeart;
    clock.countdown = left;
    return false;
  }
  long long over = static_cast<long long>(elapsed - countdown);
  long long period = static_cast<long long>(kSecondsPerHeart);
  long long gained = over / period + 1;
  if (clock.hearts + gained > kMaxRegeneratedHearts) {
    clock.hearts = kMaxRegeneratedHearts;
    clock.countdown = kSecondsPerHeart;
  } else {
    clock.hearts += static_cast<int>(gained);
    clock.countdown = static_cast<float>(period - over % period);
  }
  return true;
}

long long offlineSecondsSince(long long lastLogout, long long now) {
  if (lastLogout == 0) return now > 0 ? now : 0;
  // The difference of two values read from a file can overflow.
  long long elapsed = 0;
  if (__builtin_sub_overflow(now, lastLogout, &elapsed)) return -1;
  return elapsed < 0 || elapsed > kMaxOfflineSeconds ? -1 : elapsed;
}
