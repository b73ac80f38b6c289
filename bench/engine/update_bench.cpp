// One engine step without drawing: the action manager and the scheduler advance 1,000 nodes,
// each with running actions (a looping move/scale sequence and a fade) and a 0.025 s timer,
// the shape of a busy screen. The baseline is the same tick over 1,000 nodes with one plain
// move each, so the ratio shows what composite actions and timers add.

#include <benchmark/benchmark.h>

#include "engine/actions_composite.h"
#include "engine/actions_instant.h"
#include "engine/actions_interval.h"
#include "engine/backends/null/null_backend.h"
#include "engine/director.h"
#include "engine/scene.h"

using namespace engine;

namespace {
constexpr int kNodes = 1000;
constexpr float kDt = 1.0f / 60;

RefPtr<Scene> buildScene(bool busy, int& timerCalls) {
  installNullBackend({640, 960});
  RefPtr<Scene> scene = Scene::create();
  Director::instance().runWithScene(scene.get());
  Director::instance().mainLoop(0);
  for (int i = 0; i < kNodes; ++i) {
    RefPtr<Node> node = Node::create();
    node->setPosition(static_cast<float>(i % 40) * 8, static_cast<float>(i / 40) * 8);
    scene->addChild(node);
    if (!busy) {
      node->runAction(MoveBy::create(1e6f, {10, 0}));
      continue;
    }
    node->runAction(RepeatForever::create(Sequence::create(
        {MoveBy::create(0.5f, {10, 0}), ScaleTo::create(0.3f, 1.2f), CallFunc::create([] {}),
         MoveBy::create(0.5f, {-10, 0}), ScaleTo::create(0.3f, 1.0f)})));
    node->runAction(RepeatForever::create(
        Sequence::create({FadeTo::create(0.4f, 100), FadeTo::create(0.4f, 255)})));
    node->schedule(
        "tick", [&timerCalls](float) { ++timerCalls; }, 0.025f);
  }
  return scene;
}

void stepNodes(benchmark::State& state, bool busy) {
  int timerCalls = 0;
  RefPtr<Scene> scene = buildScene(busy, timerCalls);
  Director& director = Director::instance();
  for (auto _ : state) {
    director.getActionManager().update(kDt);
    director.getScheduler().update(kDt);
  }
  benchmark::DoNotOptimize(timerCalls);
  state.SetItemsProcessed(state.iterations() * kNodes);
  director.end();
}

void BM_UpdateNodesWithOneMove(benchmark::State& state) { stepNodes(state, false); }
void BM_UpdateNodesWithRunningActions(benchmark::State& state) { stepNodes(state, true); }
}  // namespace

BENCHMARK(BM_UpdateNodesWithOneMove)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_UpdateNodesWithRunningActions)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
