#pragma once
// Whether a reported round was really played: the round's compact recording is replayed with
// the game's own rules and must reach the score reported, on the board it recorded, from the
// seed and with the items this server handed out and was paid for, in about the time that
// passed on this server's clock.
#include <cstdint>
#include <optional>
#include <string>

#include "storage.h"

namespace server {

// How far the round's own time (the sum of its ticks' dt) may stand from this server's time
// between handing the round out and its report: the report comes a little after the round's
// end (the heart's flight before it, the results screen and the network after it), never
// before it. A round played slowed down, or fast-forwarded, is outside.
inline constexpr double kRoundTimeAhead = 2.0;    // seconds the round may claim beyond the clock
inline constexpr double kRoundTimeBehind = 30.0;  // seconds the clock may run beyond the round
// The longest dt one tick may have: the game ticks every 25 ms or so.
inline constexpr float kMaxTickDt = 1.0f;

struct RoundCheck {
  std::optional<std::string> refusal;  // why the round is refused; empty when it holds
  std::int64_t score = 0;              // the score the replay reached
};

// `now` is this server's clock in seconds, like `round.issuedAt`; `ahead` is how far the round's
// own time may run ahead of it.
RoundCheck checkRound(const IssuedRound& round, const std::string& recording,
                      std::int64_t reportedScore, std::int64_t now, double ahead = kRoundTimeAhead);

}  // namespace server
