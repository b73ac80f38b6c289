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
// grants nothing and keeps the countdown within a full period.
bool catchUpHeartClock(HeartClock& clock, long long elapsedSeconds);
