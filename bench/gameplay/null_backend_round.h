#pragma once
// The round screen on the null backend for the benchmarks, started as the logic manager
// starts it, with every item but the hint selected and a new round whenever one ends.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/data_manager.h"
#include "data/local_user.h"
#include "engine/backends/null/null_backend.h"
#include "engine/diagnostics.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/scene.h"
#include "gameplay/logic_game_playing.h"
#include "gameplay/round_hooks.h"
#include "platform/testing/test_host_services.h"

constexpr float kTick = 0.025f;

class NullBackendRound {
 public:
  NullBackendRound() : dir_(std::filesystem::temp_directory_path() / "lumerath-round-bench") {
    engine::installNullBackend({640, 960});
    engine::setDiagnosticSink([](const std::string&) {});
    std::filesystem::create_directories(dir_);
    host_.setFrameSize(640, 960);
    host_.setWritableDirectory(dir_.string() + "/");
    engine::FileUtils::instance().setSearchPaths({std::string(LUMERATH_SOURCE_DIR) + "/assets/"});
    DataLocalUser::purgeSharedUserData();
    data_ = std::make_unique<DataManager>();
    scene_ = engine::Scene::create();
    engine::Director::instance().runWithScene(scene_.get());
    engine::Director::instance().mainLoop(0);
    hooks_.items = std::vector<int>{0, 2, 3, 4, 5};
    installRoundHooks(&hooks_);
    start();
    std::fflush(stdout);
  }
  ~NullBackendRound() {
    installRoundHooks(nullptr);
    round_->removeFromParent();
    round_ = nullptr;
    engine::Director::instance().end();
    data_.reset();
    DataLocalUser::purgeSharedUserData();
    engine::setDiagnosticSink({});
    std::filesystem::remove_all(dir_);
  }
  LogicGamePlaying& round() { return *round_; }
  // The engine's frame (actions, bursts ending) as in the game, and a new round after the end.
  void frame() {
    engine::Director::instance().mainLoop(kTick);
    if (status_.mainStatus != MainStatusGamePlaying || status_.subStatus == kSubStatusRoundTimeOver)
      start();
  }

 private:
  void start() {
    if (round_) round_->removeFromParent();
    status_ = GameStatus{MainStatusGamePlaying, kSubStatusRoundRequested, kDetailStatusDefault};
    data_->initGamePlayData();
    round_ = engine::makeRef<LogicGamePlaying>();
    round_->init(nullptr, &status_, data_.get());
    scene_->addChild(round_);
  }

  std::filesystem::path dir_;
  platform::TestHostServices host_;
  std::unique_ptr<DataManager> data_;
  engine::RefPtr<engine::Scene> scene_;
  RoundHooks hooks_;
  GameStatus status_;
  engine::RefPtr<LogicGamePlaying> round_;
};
