#pragma once
// A round played to its end by the game's rules with a random tapper and recorded in the
// compact form a score report carries: what tests send a server as a really played round.
#include <cstdint>
#include <string>
#include <vector>

#include "gameplay/rules/compact_recording.h"
#include "gameplay/rules/random_tapper.h"
#include "gameplay/rules/round_replay.h"

namespace played_round {

struct PlayedRound {
  RoundRecording recording;
  std::string compact;  // empty when it could not be encoded
  long long score = 0;
  double seconds = 0;  // the round's own time, the sum of its dts
};

// `jitterSeed` 0 plays a steady 25 ms tick; any other seed draws each tick's dt from 16 to
// 34 ms, as a real frame rate gives.
inline PlayedRound play(uint32_t seed, const std::vector<int>& items, uint32_t tapperSeed,
                        uint32_t jitterSeed = 0, int ticksBetweenTaps = 6) {
  SeededRandom random(seed);
  RoundRules rules(random);
  rules.board().setGeometry({30.0f, 500.0f}, 60.0f, 60.0f);
  rules.setSelectedItems(items);
  initRoundNumbers(rules.numbers(), items);
  rules.startRound();
  RoundRecorder recorder;
  recorder.begin(seed, items, rules);
  RandomTapper tapper(tapperSeed, ticksBetweenTaps);
  SeededRandom jitter(jitterSeed);
  PlayedRound played;
  while (rules.exit() == RoundExit::None && recorder.tick() < 20000) {
    if (auto point = tapper.nextTap(rules)) {
      recorder.tap(point->x, point->y);
      rules.touchBoard(*point);
    }
    const float dt =
        dtOfMilliseconds(jitterSeed == 0 ? 25 : 16 + static_cast<int>(jitter.next() % 19));
    rules.updateStatus(dt);
    recorder.tickDone(dt);
    played.seconds += dt;
  }
  recorder.finish(rules);
  played.recording = recorder.recording();
  played.score = played.recording.finalScore;
  std::string error;
  if (!encodeCompactRecording(played.recording, played.compact, error)) played.compact.clear();
  return played;
}

}  // namespace played_round
