#pragma once
// Whether a reported round was really played: the round's compact recording is replayed with
// the game's own rules and must reach the score reported, on the board it recorded, from the
// seed and with the items this server handed out and was paid for, in about the time that
// passed on this server's clock.
#include <cstdint>
#include <optional>
#include <string>

#include "gameplay/rules/round_recording.h"
#include "gameplay/rules/round_replay.h"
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

// A report's recording decoded and, where it can be, replayed: the costly part of a check,
// which needs neither the storage nor the clock, so any thread can do it before the rules see
// the report.
struct PreparedRecording {
  std::string text;                  // the compact recording as reported
  std::optional<std::string> error;  // why it does not decode
  RoundRecording recording;          // decoded
  std::optional<ReplayOutcome> replay;
};

// Decodes `text`; with `replay`, also replays it when it decodes, has an end and every tick's
// dt is within bounds (a recording failing those is refused without a replay).
PreparedRecording prepareRecording(std::string text, bool replay);

// `now` is this server's clock in seconds, like `round.issuedAt`; `ahead` is how far the round's
// own time may run ahead of it.
RoundCheck checkRound(const IssuedRound& round, const std::string& recording,
                      std::int64_t reportedScore, std::int64_t now, double ahead = kRoundTimeAhead);
// The same for a recording prepared before; it is replayed here when it was not.
RoundCheck checkRound(const IssuedRound& round, PreparedRecording& recording,
                      std::int64_t reportedScore, std::int64_t now, double ahead = kRoundTimeAhead);

}  // namespace server
