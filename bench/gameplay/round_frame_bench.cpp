// The real round screen, started as the game starts it, on the offscreen software device at
// the three phone and tablet sizes:
//   - BM_RoundFrameSuperMode: drawing one frame of a round in super mode with its effects
//     (flames, hint, an item with its highlights); counters give the median and p90 in ms
//     against the 16.7 ms of a 60 Hz frame, and the frame's pixels.
//   - BM_RoundTickInGame: one round tick (a tap when the player has one, then updateStatus)
//     while the game draws the frames in between, over one round at 640 x 960; counters give
//     p50, p99 and max in microseconds, and the same of the catch-up that follows each tick
//     in the next frame (the displays and the waiting sounds brought up to the rules),
//     timed apart from both, and of each tick with its catch-up (with_catch_up_*): the
//     tick's whole cost.
//   (the quick hint is selected with the other items, so a hint shows between taps)
// Run: build/bench/gameplay/gameplay_round_frame_bench [LUMERATH_BENCH_ASSETS=dir]

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/app_delegate.h"
#include "app/game_main.h"
#include "data/local_user.h"
#include "engine/backends/sdl/sdl_backend.h"
#include "engine/diagnostics.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "gameplay/logic_game_playing.h"
#include "gameplay/round_hooks.h"
#include "gameplay/rules/random_tapper.h"
#include "logic/logic_manager.h"
#include "platform/testing/test_host_services.h"
#include "tick_percentiles.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60;

// The game's files; LUMERATH_BENCH_ASSETS points a saved build at the assets of its own time,
// so builds from before and after a change can run side by side.
std::string assetsDir() {
  const char* dir = std::getenv("LUMERATH_BENCH_ASSETS");
  return dir && *dir ? std::string(dir) + "/" : std::string(LUMERATH_SOURCE_DIR) + "/assets/";
}

// The game on an offscreen device of one size, in a round with every item selected.
class OffscreenGame {
 public:
  OffscreenGame(int width, int height)
      : dir_(std::filesystem::temp_directory_path() / "lumerath-frame-bench") {
    std::filesystem::create_directories(dir_);
    engine::setDiagnosticSink([](const std::string&) {});
    std::string error;
    backend_ = engine::sdl::SdlBackend::createOffscreen(width, height, false, error);
    if (!backend_) return;
    engine::Director& director = engine::Director::instance();
    director.setBackend(backend_->services());
    director.setFrameSize({static_cast<float>(width), static_cast<float>(height)});
    host_.setFrameSize(static_cast<float>(width), static_cast<float>(height));
    host_.setWritableDirectory(dir_.string() + "/");
    engine::FileUtils::instance().setSearchPaths({assetsDir()});
    DataLocalUser::purgeSharedUserData();
    hooks_.items = std::vector<int>{0, 1, 2, 3, 4, 5};
    installRoundHooks(&hooks_);
    app_ = std::make_unique<AppDelegate>(AppDelegate::Options{.startInRound = true});
    app_->applicationDidFinishLaunching();
    std::fflush(stdout);
  }
  ~OffscreenGame() {
    app_.reset();
    installRoundHooks(nullptr);
    engine::Director::instance().setBackend({});
    backend_.reset();
    engine::setDiagnosticSink({});
    std::filesystem::remove_all(dir_);
  }
  bool ready() const { return backend_ != nullptr; }

  LogicGamePlaying* round() const {
    GameMain* game = app_ ? app_->getGameMain() : nullptr;
    LogicManager* logic = game ? game->getLogicManager() : nullptr;
    return logic ? dynamic_cast<LogicGamePlaying*>(logic->getGamePlayingLogic()) : nullptr;
  }
  GameMain* gameMain() const { return app_ ? app_->getGameMain() : nullptr; }
  engine::sdl::SdlRenderDevice& device() { return backend_->renderDevice(); }
  void frame() { engine::Director::instance().mainLoop(kFrame); }

 private:
  std::filesystem::path dir_;
  platform::TestHostServices host_;
  std::unique_ptr<engine::sdl::SdlBackend> backend_;
  RoundHooks hooks_;
  std::unique_ptr<AppDelegate> app_;
};

// Plays with quick taps until super mode runs with an item on the board and a hint shown. In
// super mode a tap every 0.6 s keeps the chain alive and leaves time for the quick hint (0.5 s).
bool reachSuperModeWithEffects(OffscreenGame& game) {
  RandomTapper tapper(3, 1);
  for (int frame = 0; frame < 60 * 120; ++frame) {
    game.frame();
    LogicGamePlaying* round = game.round();
    if (!round) continue;
    const RoundRules& rules = round->session().rules();
    const RoundBoardView* view = round->boardView();
    if (rules.flamesShown() && view && view->itemAreaShown() && !view->hintSprites().empty())
      return true;
    if (rules.subStatus() == kSubStatusOver) return false;
    if (frame % (rules.flamesShown() ? 36 : 2) == 0) {
      if (auto point = tapper.nextTap(rules)) round->tapBoard(*point);
    }
  }
  return false;
}

void BM_RoundFrameSuperMode(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  OffscreenGame game(width, height);
  if (!game.ready()) {
    state.SkipWithError("no offscreen device");
    return;
  }
  if (!reachSuperModeWithEffects(game)) {
    state.SkipWithError("the round never showed super mode with an item and a hint");
    return;
  }
  engine::Director& director = engine::Director::instance();
  std::vector<double> ms;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    director.drawScene();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    ms.push_back(seconds * 1000);
  }
  state.counters["median_ms"] = percentile(ms, 0.5);
  state.counters["p90_ms"] = percentile(ms, 0.9);
  state.counters["of_16.7ms"] = percentile(ms, 0.5) / 16.7;
  state.counters["Mpixels"] = width * height / 1e6;
  state.counters["variant_MiB"] = game.device().cachedVariantBytes() / 1048576.0;
  state.counters["variant_peak_MiB"] = game.device().cachedVariantPeakBytes() / 1048576.0;
}
BENCHMARK(BM_RoundFrameSuperMode)
    ->Args({640, 960})
    ->Args({720, 1280})
    ->Args({768, 1024})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

void BM_RoundTickInGame(benchmark::State& state) {
  OffscreenGame game(640, 960);
  if (!game.ready()) {
    state.SkipWithError("no offscreen device");
    return;
  }
  for (int i = 0; i < 3 && !game.round(); ++i) game.frame();
  LogicGamePlaying* round = game.round();
  if (!round) {
    state.SkipWithError("the round did not start");
    return;
  }
  // The round ticks here only, timed, instead of on the game's own timer.
  engine::Director::instance().getScheduler().pauseTarget(game.gameMain());
  RandomTapper tapper(5, 2);
  std::vector<double> us, catchUpUs, wholeUs;
  for (auto _ : state) {
    const auto point = tapper.nextTap(round->session().rules());
    const Clock::time_point start = Clock::now();
    if (point) round->tapBoard(*point);
    round->updateStatus(0.025f);
    const Clock::time_point ticked = Clock::now();
    const double seconds = std::chrono::duration<double>(ticked - start).count();
    state.SetIterationTime(seconds);
    us.push_back(seconds * 1e6);
    round->catchUp();
    catchUpUs.push_back(std::chrono::duration<double>(Clock::now() - ticked).count() * 1e6);
    wholeUs.push_back(us.back() + catchUpUs.back());
    // The game draws about one and a half frames per tick; the view's work runs in them.
    game.frame();
    if (us.size() % 2 == 0) game.frame();
  }
  reportTickPercentiles(state, us);
  reportTickPercentiles(state, catchUpUs, "catch_up_");
  reportTickPercentiles(state, wholeUs, "with_catch_up_");
  state.counters["ticks"] = static_cast<double>(us.size());
}
// A round lasts at least 2,464 ticks (ready, go and 60 s); every timed tick is one of play.
BENCHMARK(BM_RoundTickInGame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2300);

}  // namespace
