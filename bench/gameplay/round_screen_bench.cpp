// The round screen's tick (LogicGamePlaying::updateStatus: rules, board view, labels) during
// busy play on the null backend, beside the rules' own tick as the baseline.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>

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
  hooks.afterTick = [&](LogicGamePlaying& round) {
    if (auto point = tapper.nextTap(round.session().rules())) round.tapBoard(*point);
  };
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
  for (auto _ : state) {
    round->updateStatus(kTick);
    // The engine's frame (actions, bursts ending) runs between ticks as in the game, untimed.
    state.PauseTiming();
    engine::Director::instance().mainLoop(kTick);
    if (status.mainStatus != MainStatusGamePlaying || status.subStatus == kSubStatusRoundTimeOver) startRound();
    state.ResumeTiming();
  }
  installRoundHooks(nullptr);
  round->removeFromParent();
  round = nullptr;
  engine::Director::instance().end();
  data.reset();
  DataLocalUser::purgeSharedUserData();
  engine::setDiagnosticSink({});
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LogicGamePlayingTickBusyPlay);

}  // namespace
