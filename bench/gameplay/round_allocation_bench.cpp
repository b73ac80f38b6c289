// Heap allocations of the round screen's tick on its steady path: a round nobody taps, on the
// null backend. Every allocation of this program is counted, which is why it runs apart from
// the timed benchmarks.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <new>

#include "null_backend_round.h"

namespace {
long allocations = 0;
}

void* operator new(std::size_t size) {
  ++allocations;
  if (void* block = std::malloc(size ? size : 1)) return block;
  throw std::bad_alloc();
}
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
#pragma GCC diagnostic pop

namespace {

// The ticks of a round nobody taps, once its board has settled after "go": counters give the
// allocations of all of them together and of the tick that made the most, and the share of
// ticks that made none. The clock's label (once a second) and the hint (after a few idle
// seconds) are the only changes such a round shows.
void BM_LogicGamePlayingQuietTickAllocations(benchmark::State& state) {
  NullBackendRound game;
  // "Ready" and "go" take about 2.5 s; the first 150 ticks are left out.
  for (int i = 0; i < 150; ++i) {
    game.round().updateStatus(kTick);
    game.frame();
  }
  long total = 0;
  long most = 0;
  long none = 0;
  long ticks = 0;
  for (auto _ : state) {
    const long before = allocations;
    game.round().updateStatus(kTick);
    const long made = allocations - before;
    total += made;
    most = std::max(most, made);
    none += made == 0;
    ++ticks;
    game.frame();
  }
  state.counters["allocations"] = static_cast<double>(total);
  state.counters["most_in_a_tick"] = static_cast<double>(most);
  state.counters["share_without"] =
      ticks ? static_cast<double>(none) / static_cast<double>(ticks) : 0.0;
}
// 2,000 ticks of 25 ms: 50 s, inside the 60 s of the round.
BENCHMARK(BM_LogicGamePlayingQuietTickAllocations)->Iterations(2000);

}  // namespace
