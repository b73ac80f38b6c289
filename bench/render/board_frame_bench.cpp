// One frame of visiting and drawing a 7 x 8 board of diamond sprites plus 50 labels on the
// offscreen software device at 640 x 960 (the round's screen), beside a baseline frame that
// only clears and fills the background layer. Run with --benchmark_repetitions=9 for medians:
//   build/bench/render/render_bench --benchmark_repetitions=9
//   --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "engine/backends/sdl/sdl_backend.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/label_ttf.h"
#include "engine/layer.h"
#include "engine/scene.h"
#include "engine/sprite.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 960;

// Sets up the director on an offscreen backend for the life of one benchmark.
class OffscreenEngine {
 public:
  OffscreenEngine() {
    std::string error;
    backend_ = engine::sdl::SdlBackend::createOffscreen(kWidth, kHeight, false, error);
    engine::Director& director = engine::Director::instance();
    director.setBackend(backend_->services());
    director.setFrameSize({kWidth, kHeight});
    director.setDesignResolutionSize(kWidth, kHeight, engine::ResolutionPolicy::kShowAll);
    engine::FileUtils::instance().setSearchPaths({std::string(LUMERATH_SOURCE_DIR) + "/assets/"});
  }
  ~OffscreenEngine() {
    engine::Director::instance().end();
    engine::Director::instance().setBackend({});
  }
  bool ready() const { return backend_ != nullptr; }

 private:
  std::unique_ptr<engine::sdl::SdlBackend> backend_;
};

engine::RefPtr<engine::Scene> boardScene(bool withContent) {
  using namespace engine;
  RefPtr<Scene> scene = Scene::create();
  scene->addChild(LayerColor::create({20, 24, 60, 255}));
  if (!withContent) return scene;
  constexpr std::array<const char*, 5> kDiamonds = {"HongSe.png", "HuangSe.png", "LanSe.png",
                                                    "LuiSe.png", "ZiSe.png"};
  for (int col = 0; col < 7; ++col) {
    for (int row = 0; row < 8; ++row) {
      RefPtr<Sprite> gem = Sprite::create(kDiamonds[(col * 7 + row * 3) % kDiamonds.size()]);
      gem->setPosition(56 + 88 * static_cast<float>(col), 140 + 88 * static_cast<float>(row));
      scene->addChild(gem, 1);
    }
  }
  for (int i = 0; i < 50; ++i) {
    RefPtr<LabelTTF> label = LabelTTF::create("得分 " + std::to_string(i * 1234), "", 22);
    label->setPosition(70 + 125 * static_cast<float>(i % 5), 60 + 85 * static_cast<float>(i / 5));
    scene->addChild(label, 2);
  }
  return scene;
}

void runFrames(benchmark::State& state, bool withContent) {
  OffscreenEngine engine;
  if (!engine.ready()) {
    state.SkipWithError("no offscreen device");
    return;
  }
  engine::Director& director = engine::Director::instance();
  director.runWithScene(boardScene(withContent));
  director.mainLoop(0);  // enters the scene; labels rasterise once here, not per frame
  for (auto _ : state) director.drawScene();
}

void BM_ClearOnlyFrame(benchmark::State& state) { runFrames(state, false); }
void BM_BoardAndLabelsFrame(benchmark::State& state) { runFrames(state, true); }

BENCHMARK(BM_ClearOnlyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoardAndLabelsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
