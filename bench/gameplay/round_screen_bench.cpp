// The round screen's tick (LogicGamePlaying::updateStatus: rules, board view, labels, with the
// tap that came before it) during busy play on the null backend, beside the rules' own tick as
// the baseline. Counters give p50, p99 and max of single ticks in microseconds.

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "gameplay/rules/random_tapper.h"
#include "null_backend_round.h"
#include "tick_percentiles.h"

namespace {

void BM_LogicGamePlayingTickBusyPlay(benchmark::State& state) {
  NullBackendRound game;
  RandomTapper tapper(5, 2);
  std::vector<double> us;
  for (auto _ : state) {
    // The player's choice is not the game's work; the tap and the tick are.
    const auto point = tapper.nextTap(game.round().session().rules());
    const auto start = std::chrono::steady_clock::now();
    if (point) game.round().tapBoard(*point);
    game.round().updateStatus(kTick);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    us.push_back(seconds * 1e6);
    game.frame();
  }
  reportTickPercentiles(state, us);
}
BENCHMARK(BM_LogicGamePlayingTickBusyPlay)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(20000);

}  // namespace
