#pragma once
// The round screen with the game's own layout, art and data manager on the null backend, at a
// frame size of the caller's choice.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/data_manager.h"
#include "data/local_user.h"
#include "data/temp_dir.h"
#include "engine/backends/null/null_backend.h"
#include "engine/diagnostics.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/scene.h"
#include "gameplay/logic_game_playing.h"
#include "gameplay/round_hooks.h"
#include "platform/testing/test_host_services.h"

class RoundScreenFixture {
 protected:
  static constexpr float kTick = 0.025f;

  // Installs the null backend for a `width` x `height` frame and makes the data manager; the
  // caller sets the design resolution first when it needs one.
  void setUpScreen(int width, int height) {
    backend_ = &engine::installNullBackend({static_cast<float>(width), static_cast<float>(height)});
    engine::setDiagnosticSink([](const std::string&) {});
    host_.setFrameSize(static_cast<float>(width), static_cast<float>(height));
    host_.setWritableDirectory(dir_.directory());
    engine::FileUtils::instance().setSearchPaths({std::string(LUMERATH_SOURCE_DIR) + "/assets/"});
    DataLocalUser::purgeSharedUserData();
    data_ = std::make_unique<DataManager>();
    scene_ = engine::Scene::create();
    engine::Director::instance().runWithScene(scene_.get());
    engine::Director::instance().mainLoop(0);
  }
  void tearDownScreen() {
    installRoundHooks(nullptr);
    if (round_) round_->removeFromParent();
    round_ = nullptr;
    engine::Director::instance().end();
    scene_ = nullptr;
    data_.reset();
    DataLocalUser::purgeSharedUserData();
    engine::setDiagnosticSink({});
  }

  LogicGamePlaying& start() {
    status_ = GameStatus{MainStatusGamePlaying, kSubStatusRoundRequested, kDetailStatusDefault};
    data_->initGamePlayData();
    round_ = engine::makeRef<LogicGamePlaying>();
    EXPECT_TRUE(round_->init(nullptr, &status_, data_.get()));
    scene_->addChild(round_);
    return *round_;
  }

  engine::NullBackend* backend_ = nullptr;
  TempDir dir_;
  platform::TestHostServices host_;
  std::unique_ptr<DataManager> data_;
  engine::RefPtr<engine::Scene> scene_;
  engine::RefPtr<LogicGamePlaying> round_;
  GameStatus status_;
};
