#pragma once
// The spread of single ticks that the round's benchmarks report.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

// The value `share` (0..1) of the way up the sorted values; 0 when there are none.
inline double percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1,
                         static_cast<size_t>(share * static_cast<double>(values.size())))];
}

// Counters <prefix>p50_us, <prefix>p99_us and <prefix>max_us of times in microseconds.
inline void reportTickPercentiles(benchmark::State& state, const std::vector<double>& us,
                                  const std::string& prefix = "") {
  state.counters[prefix + "p50_us"] = percentile(us, 0.5);
  state.counters[prefix + "p99_us"] = percentile(us, 0.99);
  state.counters[prefix + "max_us"] = percentile(us, 1.0);
}
