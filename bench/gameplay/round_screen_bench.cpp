// The round screen's tick (LogicGamePlaying::updateStatus: rules, board view, labels, with the
// tap that came before it) during busy play on the null backend, beside the rules' own tick as
// the baseline. Counters give p50, p99 and max of single ticks in microseconds.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "data/data_manager.h"
#include "data/local_user.h"
#include "engine/backends/null/null_backend.h"
#include "engine/diagnostics.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/scene.h"
#include "gameplay/logic_game_playing.h"
#include "gameplay/random_tapper.h"
#include "gameplay/round_hooks.h"
#include "platform/testing/test_host_services.h"

namespace {

constexpr float kTick = 0.025f;

void BM_LogicGamePlayingTickBusyPlay(benchmark::State& state) {
  engine::installNullBackend({640, 960});
  engine::setDiagnosticSink([](const std::string&) {});
  platform::TestHostServices host;
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "lumerath-round-bench";
  std::filesystem::create_directories(dir);
  host.setFrameSize(640, 960);
  host.setWritableDirectory(dir.string() + "/");
  engine::FileUtils::instance().setSearchPaths({std::string(LUMERATH_SOURCE_DIR) + "/assets/"});
  DataLocalUser::purgeSharedUserData();
  auto data = std::make_unique<DataManager>();
  auto scene = engine::Scene::create();
  engine::Director::instance().runWithScene(scene.get());
  engine::Director::instance().mainLoop(0);

  RandomTapper tapper(5, 2);
  RoundHooks hooks;
  hooks.items = std::vector<int>{0, 2, 3, 4, 5};
  installRoundHooks(&hooks);
  GameStatus status;
  engine::RefPtr<LogicGamePlaying> round;
  auto startRound = [&] {
    if (round) round->removeFromParent();
    status = GameStatus{MainStatusGamePlaying, kSubStatusRoundRequested, kDetailStatusDefault};
    data->initGamePlayData();
    round = engine::makeRef<LogicGamePlaying>();
    round->init(nullptr, &status, data.get());
    scene->addChild(round);
  };
  startRound();
  std::fflush(stdout);
  std::vector<double> us;
  for (auto _ : state) {
    // The player's choice is not the game's work; the tap and the tick are.
    const auto point = tapper.nextTap(round->session().rules());
    const auto start = std::chrono::steady_clock::now();
    if (point) round->tapBoard(*point);
    round->updateStatus(kTick);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    us.push_back(seconds * 1e6);
    // The engine's frame (actions, bursts ending) runs between ticks as in the game, untimed.
    engine::Director::instance().mainLoop(kTick);
    if (status.mainStatus != MainStatusGamePlaying || status.subStatus == kSubStatusRoundTimeOver) startRound();
  }
  std::sort(us.begin(), us.end());
  auto at = [&us](double share) {
    return us.empty() ? 0.0 : us[std::min(us.size() - 1, static_cast<size_t>(share * static_cast<double>(us.size())))];
  };
  state.counters["p50_us"] = at(0.5);
  state.counters["p99_us"] = at(0.99);
  state.counters["max_us"] = at(1.0);
  installRoundHooks(nullptr);
  round->removeFromParent();
  round = nullptr;
  engine::Director::instance().end();
  data.reset();
  DataLocalUser::purgeSharedUserData();
  engine::setDiagnosticSink({});
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LogicGamePlayingTickBusyPlay)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace
