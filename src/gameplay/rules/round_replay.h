#pragma once
// A recorded round played again by the rules alone: the game's own check of a recording and
// the server's verification of a reported round run this one function, so both read a round
// the same way.

#include <cstdint>
#include <vector>

#include "gameplay/rules/round_recording.h"
#include "gameplay/rules/round_rules.h"

// The rules' version: a change that makes a recorded round play differently raises it, and a
// recording of another version is not replayed.
constexpr int kRulesVersion = 1;

// A round's starting numbers as the paid items make them: the quick hint shortens the hint
// delay, any other item lets items appear on the board.
void initRoundNumbers(RoundNumbers& numbers, const std::vector<int>& items);

struct ReplayOutcome {
  bool ended = false;  // the round reached its end and left for the results
  long long score = 0;
  uint64_t boardHash = 0;
  long ticks = 0;  // ticks run
};

// Plays `recording` with its seed, items (their numbers from initRoundNumbers), board geometry,
// dts and inputs, from the round's first tick to its end or the last recorded tick. A restart
// starts the next round on the same random sequence with fresh numbers, as the game does.
ReplayOutcome replayRound(const RoundRecording& recording);
