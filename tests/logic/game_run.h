#pragma once
// One run of the game against a server: its logic, data and network layers, ticked as the
// app's loop ticks them, from its start to being killed (destroyed without saving or closing).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "data/data_manager.h"
#include "data/local_user.h"
#include "engine/ref.h"
#include "logic/game_status.h"
#include "logic/share_controller.h"
#include "net/loopback_peer.h"
#include "net/net_data_manager.h"
#include "net/net_manager.h"

template <class Logic>
struct GameRunOf {
  GameRunOf() {
    data = std::make_unique<DataManager>();
    logic = engine::makeRef<Logic>();
    logic->init(nullptr, &status, data.get());
    content.init(&net, logic.get());
    net.init(&content);
    ZVShareController::shareContoller()->init(nullptr, logic.get(), &content);
  }
  ~GameRunOf() {
    ZVShareController::ReleaseShareController();
    logic.reset();
    data.reset();
    DataLocalUser::purgeSharedUserData();
  }
  void tick() {
    net.NetMgrLoop(0.025f);
    logic->MainLogicLoop(0.025f);
  }
  // Ticks until `done` holds; false (with `what` in the message) after the safety net, which
  // is also a test failure where `expectEveryWait` is set.
  bool until(std::function<bool()> const& done, std::string const& what) {
    const ::testing::AssertionResult arrived = net_test::waitUntil([this] { tick(); }, done, what);
    if (expectEveryWait) {
      EXPECT_TRUE(arrived);
    }
    return arrived;
  }

  bool expectEveryWait = false;

  GameStatus status;
  std::unique_ptr<DataManager> data;
  engine::RefPtr<Logic> logic;
  NetManager net;
  NetDataManager content;
};
