#pragma once
// A player that taps the board at random, for unattended whole rounds. It draws from its own
// generator so that the game's random source sees the same draws with or without it.

#include <cstdint>
#include <optional>

#include "gameplay/rules/random_source.h"
#include "gameplay/rules/round_rules.h"

class RandomTapper {
 public:
  // One tap every `ticksBetweenTaps` ticks, mostly on removable groups so chains build up.
  RandomTapper(uint32_t seed, int ticksBetweenTaps);
  // The next tap for this tick, if one is due.
  std::optional<BoardPoint> nextTap(const RoundRules& rules);

 private:
  SeededRandom random_;
  int ticksBetweenTaps_;
  int ticksLeft_;
};
