#pragma once
// Heart (life) regeneration: one heart every 480 seconds while the player holds fewer than
// five. Hearts above five (bought or granted by the server) are kept but never regenerate.

inline constexpr int kMaxRegeneratedHearts = 5;
inline constexpr float kSecondsPerHeart = 480.0f;

struct HeartClock {
  int hearts = 5;
  float countdown = kSecondsPerHeart;  // seconds until the next heart, 0..480
};

// One tick of `dt` seconds. Returns true when a heart was granted.
bool tickHeartClock(HeartClock& clock, float dt);

// Catches up the hearts earned while the game was closed for `elapsedSeconds` (whole
// seconds). Returns true when hearts were granted. A negative time (the clock was set back)
// grants nothing and keeps the countdown within a full period; any time, however large,
// gives hearts and a countdown within their ranges.
bool catchUpHeartClock(HeartClock& clock, long long elapsedSeconds);

// Longest time offline that is believed; anything longer comes from a damaged save file.
inline constexpr long long kMaxOfflineSeconds = 20LL * 366 * 24 * 3600;

// Whole seconds from `lastLogout` to `now` (both Unix seconds). A last logout of 0 is a record
// never saved and gives all of `now`. A last logout after `now`, or more than
// kMaxOfflineSeconds before it, cannot be believed: it gives -1, and the caller counts the
// logout as now.
long long offlineSecondsSince(long long lastLogout, long long now);
