// What the server's check of a reported round costs: the CPU time of one check of a played
// 60 s round (decoding, bounds, the replay with the game's rules), also as each round's fastest
// of eight, the size of the round's compact recording, and how many reports one core checks in
// a second.
//
//   build/bench/server/round_check_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "../gameplay/tick_percentiles.h"
#include "round_check.h"
#include "support/played_round.h"

namespace {

double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct Sample {
  server::IssuedRound round;
  played_round::PlayedRound played;
};

// Rounds as phones play them: a 60 Hz display gives the game 16 and 17 ms ticks (its whole
// milliseconds carry the rest), now and then a late frame of 33 ms; random taps and items.
std::vector<Sample> playedRounds(int count) {
  std::vector<Sample> samples;
  SeededRandom pick(99);
  for (int n = 0; n < count; ++n) {
    Sample s;
    s.round.id = "round";
    s.round.seed = pick.next();
    for (int item : {0, 1, 2, 3, 4, 5}) {
      if (pick.next() % 2) s.round.items.push_back(item);
    }
    SeededRandom random(s.round.seed);
    RoundRules rules(random);
    rules.board().setGeometry({30.0f, 500.0f}, 60.0f, 60.0f);
    rules.setSelectedItems(s.round.items);
    initRoundNumbers(rules.numbers(), s.round.items);
    rules.startRound();
    RoundRecorder recorder;
    recorder.begin(s.round.seed, s.round.items, rules);
    RandomTapper tapper(pick.next(), 8);
    float carry = 0;
    while (rules.exit() == RoundExit::None) {
      if (auto point = tapper.nextTap(rules)) {
        recorder.tap(point->x, point->y);
        rules.touchBoard(*point);
      }
      carry += pick.next() % 50 == 0 ? 1.0f / 30 : 1.0f / 60;
      const float dt = dtOfMilliseconds(int(carry * 1000.0f + 0.5f));
      carry -= dt;
      rules.updateStatus(dt);
      recorder.tickDone(dt);
      s.played.seconds += dt;
    }
    recorder.finish(rules);
    s.played.recording = recorder.recording();
    s.played.score = s.played.recording.finalScore;
    std::string error;
    encodeCompactRecording(s.played.recording, s.played.compact, error);
    samples.push_back(std::move(s));
  }
  return samples;
}

void BM_CheckAPlayedRound(benchmark::State& state) {
  const std::vector<Sample> samples = playedRounds(200);
  std::vector<double> us;
  std::vector<double> bytes;
  for (const Sample& s : samples) {
    // What travels is base64 text; the compressed bytes are three quarters of it.
    bytes.push_back(double(s.played.compact.size()) * 3 / 4);
  }
  size_t next = 0;
  long checked = 0;
  const double started = threadSeconds();
  for (auto _ : state) {
    const Sample& s = samples[next++ % samples.size()];
    const double before = threadSeconds();
    const server::RoundCheck check = server::checkRound(s.round, s.played.compact, s.played.score,
                                                        std::int64_t(s.played.seconds) + 1);
    us.push_back((threadSeconds() - before) * 1e6);
    if (check.refusal) state.SkipWithError(check.refusal->c_str());
    benchmark::DoNotOptimize(check.score);
    ++checked;
  }
  reportTickPercentiles(state, us, "check_");
  state.counters["recording_p50_bytes"] = percentile(bytes, 0.5);
  state.counters["recording_max_bytes"] = percentile(bytes, 1.0);
  state.counters["checks_per_core_second"] = double(checked) / (threadSeconds() - started);
  // Each round's fastest of eight checks, outside the timed loop: on a shared machine the
  // other work running beside a check lengthens some checks more than others, and the
  // fastest of several shows what the check itself costs.
  std::vector<double> fastest(samples.size(), 1e12);
  for (int pass = 0; pass < 8; ++pass) {
    for (size_t i = 0; i < samples.size(); ++i) {
      const Sample& s = samples[i];
      const double before = threadSeconds();
      benchmark::DoNotOptimize(server::checkRound(s.round, s.played.compact, s.played.score,
                                                  std::int64_t(s.played.seconds) + 1)
                                   .score);
      fastest[i] = std::min(fastest[i], (threadSeconds() - before) * 1e6);
    }
  }
  reportTickPercentiles(state, fastest, "check_fastest_");
}
BENCHMARK(BM_CheckAPlayedRound)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
