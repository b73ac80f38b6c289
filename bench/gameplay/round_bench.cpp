// The round's hot paths: the tick during busy play and the removable-group search that several
// rules run every tick. Times are per call; the single-group search is the baseline to compare
// the full-board search against.

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "gameplay/rules/random_tapper.h"
#include "gameplay/rules/round_rules.h"
#include "tick_percentiles.h"

namespace {

constexpr float kTick = 0.025f;

void fullBoard(RoundRules& rules) {
  rules.board().setGeometry({30.0f, 500.0f}, 60.0f, 60.0f);
  rules.numbers() = RoundNumbers{};
  rules.startRound();
}

void BM_GroupOfOneCell(benchmark::State& state) {
  SeededRandom random(7);
  RoundRules rules(random);
  fullBoard(rules);
  int cell = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(rules.board().groupOf(cell));
    cell = (cell + 1) % kBoardCells;
  }
}
BENCHMARK(BM_GroupOfOneCell);

void BM_RemovableGroupsFullBoard(benchmark::State& state) {
  SeededRandom random(7);
  RoundRules rules(random);
  fullBoard(rules);
  for (auto _ : state) benchmark::DoNotOptimize(rules.board().removableGroups());
}
BENCHMARK(BM_RemovableGroupsFullBoard);

// One tick with a tap every other tick, every item selected and the board always busy with
// removals, falls, refills and item effects; the tapper's choice is left out of the timing.
// Counters: p50, p99 and max of single ticks in microseconds.
void BM_UpdateStatusBusyPlay(benchmark::State& state) {
  SeededRandom random(11);
  RoundRules rules(random);
  rules.setSelectedItems({0, 2, 3, 4, 5});
  fullBoard(rules);
  rules.numbers().itemsEnabled = true;
  rules.setStatus(kSubStatusPlaying, kDetailStatusNone);
  RandomTapper tapper(3, 2);
  std::vector<double> us;
  for (auto _ : state) {
    const auto point = tapper.nextTap(rules);
    const auto start = std::chrono::steady_clock::now();
    if (point) rules.touchBoard(*point);
    rules.updateStatus(kTick);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    us.push_back(seconds * 1e6);
    if (rules.subStatus() != kSubStatusPlaying) {
      state.PauseTiming();
      fullBoard(rules);
      rules.numbers().itemsEnabled = true;
      rules.setStatus(kSubStatusPlaying, kDetailStatusNone);
      state.ResumeTiming();
    }
  }
  reportTickPercentiles(state, us);
}
BENCHMARK(BM_UpdateStatusBusyPlay)->UseManualTime()->Iterations(200000);

}  // namespace
