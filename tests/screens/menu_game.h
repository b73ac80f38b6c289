#pragma once
// The game's data and logic managers as the menu's frames meet them, without a server: a
// fresh player record, a data manager on the current device's layouts and dictionary, and a
// logic manager behind the shared controller whose requests end in the message layer's
// offline queue, where tests count them. Start it once the engine and host are set up.

#include <gtest/gtest.h>

#include <memory>

#include "data/data_manager.h"
#include "data/local_user.h"
#include "logic/logic_manager.h"
#include "logic/share_controller.h"
#include "net/net_data_manager.h"
#include "net/net_manager.h"

class MenuGame {
 public:
  void start() {
    DataLocalUser::purgeSharedUserData();
    data = std::make_unique<DataManager>();
    status.mainStatus = MainStatusMainMenu;
    logic = engine::makeRef<LogicManager>();
    ASSERT_TRUE(logic->init(nullptr, &status, data.get()));
    content.init(&net, logic.get());
    net.init(&content);
    ZVShareController::shareContoller()->init(nullptr, logic.get(), &content);
  }
  // Before the engine ends its run: the managers go, then the player record.
  void stop() {
    ZVShareController::ReleaseShareController();
    logic = nullptr;
    data.reset();
    DataLocalUser::purgeSharedUserData();
  }
  size_t requestsSent() const { return net.DelayedCount(); }

  GameStatus status;
  std::unique_ptr<DataManager> data;
  engine::RefPtr<LogicManager> logic;
  NetManager net;
  NetDataManager content;
};
