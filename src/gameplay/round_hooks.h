#pragma once
// What a host can hang onto the rounds it runs: a recorder or a replayer for the round's
// inputs and a call after every round tick (an automatic player, screenshots). Installed
// once before rounds start; not owned. Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class LogicGamePlaying;
class RoundRecorder;
class RoundReplayer;

struct RoundHooks {
  // With a recorder or replayer the round seeds the game's random source with `seed` (the
  // recording's own seed when replaying) before it fills its first board.
  RoundRecorder* recorder = nullptr;
  RoundReplayer* replayer = nullptr;
  uint32_t seed = 1;
  // When set, the round is played with these items instead of the player's selection.
  std::optional<std::vector<int>> items;
  std::function<void(LogicGamePlaying& round)> afterTick;
  // The round has handed over to the results screen (its last tick).
  std::function<void(LogicGamePlaying& round)> roundEnded;
};

// Null uninstalls.
void installRoundHooks(RoundHooks* hooks);
RoundHooks* roundHooks();
