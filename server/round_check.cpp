#include "round_check.h"

#include "gameplay/rules/compact_recording.h"
#include "gameplay/rules/round_replay.h"

namespace server {

RoundCheck checkRound(const IssuedRound& round, const std::string& text, std::int64_t reportedScore,
                      std::int64_t now, double ahead) {
  RoundCheck check;
  auto refuse = [&check](std::string why) {
    check.refusal = std::move(why);
    return check;
  };
  RoundRecording recording;
  std::string error;
  if (!decodeCompactRecording(text, recording, error)) return refuse("recording: " + error);
  if (recording.seed != round.seed) return refuse("recorded with another seed than its round's");
  if (recording.items != round.items) return refuse("played with other items than were bought");
  if (!recording.finished) return refuse("the recording has no end");
  double total = 0.0;
  for (float dt : recording.tickDts) {
    if (!(dt >= 0.0f && dt <= kMaxTickDt)) return refuse("a tick's dt is out of bounds");
    total += dt;
  }
  const double elapsed = double(now - round.issuedAt);
  if (total > elapsed + ahead) {
    return refuse("the round claims " + std::to_string(total) + " s, but only " +
                  std::to_string(elapsed) + " s passed");
  }
  if (elapsed > total + kRoundTimeBehind) {
    return refuse("the round took " + std::to_string(total) + " s of its own time in " +
                  std::to_string(elapsed) + " s");
  }
  const ReplayOutcome replayed = replayRound(recording);
  check.score = replayed.score;
  if (!replayed.ended || replayed.ticks != long(recording.tickDts.size())) {
    return refuse("the replay does not end with the recording's last tick");
  }
  if (replayed.score != recording.finalScore || replayed.boardHash != recording.boardHash) {
    return refuse("the replay reaches " + std::to_string(replayed.score) + ", not the recorded " +
                  std::to_string(recording.finalScore) + " and board");
  }
  if (replayed.score != reportedScore) {
    return refuse("the report says " + std::to_string(reportedScore) + ", the replay " +
                  std::to_string(replayed.score));
  }
  return check;
}

}  // namespace server
