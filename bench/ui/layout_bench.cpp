// Reading the game's layouts and building the round screen's nodes, beside tinyxml2 alone
// parsing the same files: the reader's cost over the raw parse is the ratio of the first two.
//
//   build/bench/ui/ui_layout_bench

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <tinyxml2.h>

#include "engine/backends/null/null_backend.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/scene.h"
#include "platform/testing/test_host_services.h"
#include "ui/layout/game_layouts.h"
#include "ui/layout/ui_file_data_root.h"
#include "ui/ui_layer.h"

namespace {

const std::string kAssets = std::string(LUMERATH_SOURCE_DIR) + "/assets/";

std::vector<std::string> layoutPaths() {
  std::vector<std::string> paths;
  for (const GameLayout& layout : GameLayouts()) {
    const std::string plain = layout.file;
    paths.push_back(kAssets + plain.substr(0, plain.size() - 5) + "-hd.zvui");
  }
  return paths;
}

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// tinyxml2 alone: read each file and parse it, as the reader does before building its tree.
void BM_Tinyxml2ParseTenLayouts(benchmark::State& state) {
  const std::vector<std::string> paths = layoutPaths();
  for (auto _ : state) {
    for (const std::string& path : paths) {
      const std::string bytes = readAll(path);
      tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
      document.Parse(bytes.data(), bytes.size());
      benchmark::DoNotOptimize(document.RootElement());
    }
  }
}
BENCHMARK(BM_Tinyxml2ParseTenLayouts);

// The layout reader: the same files into data trees.
void BM_ReadTenLayouts(benchmark::State& state) {
  const std::vector<std::string> paths = layoutPaths();
  for (auto _ : state) {
    for (const std::string& path : paths) {
      auto* root = new ZVUIFileDataRoot(path.c_str());
      benchmark::DoNotOptimize(root->GetChildrenCount());
      root->ReleaseOnce();
    }
  }
}
BENCHMARK(BM_ReadTenLayouts);

// Building the round screen's nodes from its (shared, already read) root, on the null
// engine at the phone profile.
void BM_BuildRoundScreenNodes(benchmark::State& state) {
  platform::TestHostServices host;
  host.setFrameSize(640, 960);
  engine::installNullBackend({640, 960});
  engine::Director& director = engine::Director::instance();
  director.setDesignResolutionSize(320, 480, engine::ResolutionPolicy::kShowAll);
  director.setContentScaleFactor(2);
  engine::FileUtils::instance().setSearchPaths({kAssets});
  ZVUIFileDataRoot* root = new ZVUIFileDataRoot((kAssets + "YouXiZhong-hd.zvui").c_str());
  for (auto _ : state) {
    auto layer = ZVUILayer::create();
    layer->InitWithFile(root, nullptr);
    layer->ShowAllUiInfo();
    benchmark::DoNotOptimize(layer->GetNodeByTag(14));
  }
  root->ReleaseOnce();
  director.end();
  engine::FileUtils::instance().setSearchPaths({""});
}
BENCHMARK(BM_BuildRoundScreenNodes);

}  // namespace
