#pragma once
// The rules' random source bound to the game's one seedable generator (GC_RandomSeed seeds it),
// so a round draws from the same sequence as every other part of the game.

#include "gameplay/rules/random_source.h"
#include "platform/random.h"

class GameRandomSource final : public RandomSource {
 public:
  uint32_t next() override { return GC_RandomNext(); }
};
