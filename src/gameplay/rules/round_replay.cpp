/*
 * Plays a recording through RoundRules and reports how it ended. Geometry, items and numbers are
 * set before startRound; then each tick takes its due inputs and advances by its recorded dt. The
 * outcome's score and digest can be compared with those the recorder stored.
 */
#include "gameplay/rules/round_replay.h"

#include <algorithm>

void initRoundNumbers(RoundNumbers& numbers, const std::vector<int>& items) {
  // Clears everything left from an earlier round, so a restart carries nothing over.
  numbers = RoundNumbers{};
  if (std::find(items.begin(), items.end(), kItemQuickHint) != items.end()) {
    numbers.hintCountdown = 0.5f;
    numbers.hintDelay = 0.5f;
  }
  numbers.itemsEnabled =
      std::any_of(items.begin(), items.end(), [](int item) { return item != kItemQuickHint; });
  numbers.itemTimer = 3.0f;
}

ReplayOutcome replayRound(const RoundRecording& recording) {
  SeededRandom random(recording.seed);
  RoundRules rules(random);
  rules.board().setGeometry({recording.board[0], recording.board[1]}, recording.board[2],
                            recording.board[3]);
  rules.setSelectedItems(recording.items);
  initRoundNumbers(rules.numbers(), recording.items);
  rules.startRound();

  ReplayOutcome outcome;
  size_t nextInput = 0;
  const std::vector<RecordedTap>& inputs = recording.taps;
  const long tickCount = static_cast<long>(recording.tickDts.size());
  for (long tick = 0; tick < tickCount && rules.exit() == RoundExit::None; ++tick) {
    // Inputs go in before the update: one stamped 0 precedes the first tick. Several on one tick
    // keep their recorded order.
    for (; nextInput < inputs.size() && inputs[nextInput].tick <= tick; ++nextInput) {
      const RecordedTap& input = inputs[nextInput];
      switch (input.input) {
        case RoundInput::Tap:
          rules.touchBoard({input.x, input.y});
          break;
        case RoundInput::Pause:
          rules.changeGameStatusPause();
          break;
        case RoundInput::Resume:
          rules.resumeFromGameStatusPause();
          break;
        case RoundInput::Restart:
          initRoundNumbers(rules.numbers(), recording.items);
          rules.startRound();
          break;
      }
    }
    rules.updateStatus(recording.tickDts[static_cast<size_t>(tick)]);
    outcome.ticks = tick + 1;
  }
  // Running out of ticks, or leaving by another exit, gives false.
  outcome.ended = rules.exit() == RoundExit::EndOfRound;
  outcome.score = rules.numbers().score;
  outcome.boardHash = roundStateHash(rules);
  return outcome;
}
