// A thousand store purchases against the local game server, the game killed at a random step
// of each (see tests/logic/purchase_kill_run.h): the counters say how many were paid, lost and
// credited twice, and the run fails if any was lost or doubled.
//
//   build/bench/logic/purchase_kill_run_bench
#include <benchmark/benchmark.h>

#include "logic/purchase_kill_run.h"

namespace {

void BM_PurchasesWithKillsAtEveryStep(benchmark::State& state) {
  for (auto _ : state) {
    kill_run::KillRun run(2027);
    const kill_run::Outcome outcome = run.run(int(state.range(0)));
    state.counters["paid"] = outcome.paid;
    state.counters["kills"] = outcome.kills;
    state.counters["lost"] = double(outcome.lost);
    state.counters["double_credits"] = double(outcome.doubled);
    if (!outcome.settled || outcome.paid != state.range(0) || outcome.lost != 0 ||
        outcome.doubled != 0) {
      state.SkipWithError("a purchase was lost or paid twice, or the run did not settle");
    }
  }
}
BENCHMARK(BM_PurchasesWithKillsAtEveryStep)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
