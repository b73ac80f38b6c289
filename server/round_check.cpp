/*
 * Decodes and replays a compact recording, then compares it with the round it is reported for.
 * prepareRecording() does the part that needs no issued round; checkRound() applies the rules to
 * its result and replays only if that was not done yet. The cheap rules come before the replay,
 * and the first that fails decides the refusal.
 */
#include "round_check.h"

#include "gameplay/rules/compact_recording.h"

namespace server {
namespace {

bool dtsWithinBounds(const RoundRecording& recording) {
  for (float dt : recording.tickDts) {
    // Written as a negation so that a NaN, for which both comparisons are false, is refused too.
    if (!(dt >= 0.0f && dt <= kMaxTickDt)) return false;
  }
  return true;
}

}  // namespace

PreparedRecording prepareRecording(std::string text, bool replay) {
  PreparedRecording prepared;
  prepared.text = std::move(text);
  std::string error;
  if (!decodeCompactRecording(prepared.text, prepared.recording, error)) {
    prepared.error = std::move(error);
    return prepared;
  }
  // A recording passed over here gets no error; checkRound() refuses it on these same conditions
  // before it would replay it.
  if (replay && prepared.recording.finished && dtsWithinBounds(prepared.recording)) {
    prepared.replay = replayRound(prepared.recording);
  }
  return prepared;
}

RoundCheck checkRound(const IssuedRound& round, const std::string& text, std::int64_t reportedScore,
                      std::int64_t now, double ahead) {
  // Not replayed yet, so a wrong seed, wrong items or an impossible time is refused without paying
  // for a replay.
  PreparedRecording prepared = prepareRecording(text, false);
  return checkRound(round, prepared, reportedScore, now, ahead);
}

RoundCheck checkRound(const IssuedRound& round, PreparedRecording& prepared,
                      std::int64_t reportedScore, std::int64_t now, double ahead) {
  RoundCheck check;
  auto refuse = [&check](std::string why) {
    check.refusal = std::move(why);
    return check;
  };
  if (prepared.error) return refuse("recording: " + *prepared.error);
  const RoundRecording& recording = prepared.recording;
  if (recording.seed != round.seed) return refuse("recorded with another seed than its round's");
  if (recording.items != round.items) return refuse("played with other items than were bought");
  if (!recording.finished) return refuse("the recording has no end");
  if (!dtsWithinBounds(recording)) return refuse("a tick's dt is out of bounds");
  double total = 0.0;
  for (float dt : recording.tickDts) total += dt;
  const double elapsed = double(now - round.issuedAt);
  // With 60 s elapsed and `ahead` at 2, a total of 62 passes and 62.5 is refused. The other way, a
  // total of 60 passes until 90 s have elapsed.
  if (total > elapsed + ahead) {
    return refuse("the round claims " + std::to_string(total) + " s, but only " +
                  std::to_string(elapsed) + " s passed");
  }
  if (elapsed > total + kRoundTimeBehind) {
    return refuse("the round took " + std::to_string(total) + " s of its own time in " +
                  std::to_string(elapsed) + " s");
  }
  if (!prepared.replay) prepared.replay = replayRound(recording);
  const ReplayOutcome& replayed = *prepared.replay;
  // Set before the remaining rules, so that their refusals still carry the score reached; the
  // earlier ones leave it 0.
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
