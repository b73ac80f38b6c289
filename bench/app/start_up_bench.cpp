// Start-up and memory of the desktop program (build/hosts/desktop/lumerath), run as a player
// starts it: the dynamic loader, fontconfig, the layouts, the first screen's pictures.
//   - BM_ExecToFirstFrame/0: headless (offscreen software device, no sound);
//   - BM_ExecToFirstFrame/1: in a window, with sound (skipped without a display: DISPLAY);
//     counters give the median and p90 in ms of exec to "first frame drawn", which the program
//     prints with LUMERATH_MARK_FIRST_FRAME set, and of exec to its exit after that one frame.
//   - BM_PeakRssOfStartUpAndOneRound: headless start straight into a round of 60 s with 400
//     random taps (--dev-round, seed 7, 4,200 frames at 640 x 960); counters give the peak
//     resident memory (the kernel's ru_maxrss) in MiB, median and max of the runs.
// Run: build/bench/app/app_start_up_bench [LUMERATH_BENCH_PROGRAM=saved/lumerath]
//      [LUMERATH_BENCH_ASSETS=dir] (pin it, e.g. taskset -c 8-11, on a busy machine)

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

std::string fromEnvironment(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  return value && *value ? value : fallback;
}

double median(std::vector<double> values, double share = 0.5) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, static_cast<size_t>(share * values.size()))];
}

struct Timing {
  double toFirstFrameMs = -1;
  double toExitMs = -1;
};

// Runs the program once with `extra` arguments; negative times when it never drew a frame or
// failed. `peakKib` gets its peak resident memory.
Timing runOnce(const std::vector<std::string>& extra, const std::string& writable,
               long* peakKib = nullptr) {
  const std::string program = fromEnvironment("LUMERATH_BENCH_PROGRAM", LUMERATH_PROGRAM);
  const std::string assets =
      fromEnvironment("LUMERATH_BENCH_ASSETS", LUMERATH_SOURCE_DIR "/assets");
  std::vector<std::string> args = {program, "--resources", assets, "--writable", writable};
  args.insert(args.end(), extra.begin(), extra.end());
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<std::string> env = {"LUMERATH_MARK_FIRST_FRAME=1"};
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& item : env) envp.push_back(item.data());
  envp.push_back(nullptr);

  int out[2];
  if (pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const Clock::time_point start = Clock::now();
  const int spawned =
      posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  Timing timing;
  if (spawned != 0) {
    close(out[0]);
    return timing;
  }
  std::string seen;
  char buffer[512];
  ssize_t n = 0;
  while ((n = read(out[0], buffer, sizeof buffer)) > 0) {
    seen.append(buffer, static_cast<size_t>(n));
    if (timing.toFirstFrameMs < 0 && seen.find("first frame drawn\n") != std::string::npos) {
      timing.toFirstFrameMs =
          std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
  }
  close(out[0]);
  int status = 0;
  struct rusage usage {};
  wait4(pid, &status, 0, &usage);
  if (peakKib) *peakKib = usage.ru_maxrss;
  timing.toExitMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  return timing;
}

std::vector<std::string> oneFrame(bool window) {
  std::vector<std::string> args = {"--frames", "1"};
  if (!window) args.push_back("--headless");
  return args;
}

void BM_ExecToFirstFrame(benchmark::State& state) {
  const bool window = state.range(0) != 0;
  if (window && std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("no display (set DISPLAY, e.g. under Xvfb)");
    return;
  }
  const std::filesystem::path writable = std::filesystem::temp_directory_path() /
                                         ("lumerath-start-up-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(writable);
  runOnce(oneFrame(window), writable.string());  // the first run writes the player's files
  std::vector<double> firstFrame, exit;
  for (auto _ : state) {
    const Timing timing = runOnce(oneFrame(window), writable.string());
    if (timing.toFirstFrameMs < 0) {
      state.SkipWithError("the program did not draw a frame (is it built with the mark?)");
      break;
    }
    state.SetIterationTime(timing.toFirstFrameMs / 1000);
    firstFrame.push_back(timing.toFirstFrameMs);
    exit.push_back(timing.toExitMs);
  }
  std::filesystem::remove_all(writable);
  state.counters["median_ms"] = median(firstFrame);
  state.counters["p90_ms"] = median(firstFrame, 0.9);
  state.counters["to_exit_median_ms"] = median(exit);
}
BENCHMARK(BM_ExecToFirstFrame)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(21);

void BM_PeakRssOfStartUpAndOneRound(benchmark::State& state) {
  const std::filesystem::path writable = std::filesystem::temp_directory_path() /
                                         ("lumerath-memory-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(writable);
  const std::vector<std::string> round = {"--headless", "--dev-round", "--random-taps", "400",
                                          "--seed",     "7",           "--frames",      "4200"};
  std::vector<double> mib;
  for (auto _ : state) {
    long peakKib = 0;
    if (runOnce(round, writable.string(), &peakKib).toExitMs < 0) {
      state.SkipWithError("the round did not run to its end");
      break;
    }
    mib.push_back(peakKib / 1024.0);
  }
  std::filesystem::remove_all(writable);
  state.counters["peak_rss_MiB"] = median(mib);
  state.counters["peak_rss_max_MiB"] = median(mib, 1.0);
}
BENCHMARK(BM_PeakRssOfStartUpAndOneRound)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
