#pragma once
// The logic manager with a data manager, the content layer and the message layer, but no
// server: requests end in the message layer's offline queue, where tests count them.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/data_manager.h"
#include "data/local_user.h"
#include "engine/backends/null/null_backend.h"
#include "engine/file_utils.h"
#include "logic/logic_manager.h"
#include "logic/scratch_dir.h"
#include "logic/share_controller.h"
#include "net/net_data_manager.h"
#include "net/net_manager.h"
#include "platform/testing/test_host_services.h"

class OfflineGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::installNullBackend({320, 480});
    engine::FileUtils::instance().setSearchPaths({std::string(LUMERATH_SOURCE_DIR) + "/assets/"});
    host_.setWritableDirectory(dir_.path());
    data_ = std::make_unique<DataManager>();
    logic_ = engine::makeRef<LogicManager>();
    ASSERT_TRUE(logic_->init(nullptr, &status_, data_.get()));
    content_.init(&net_, logic_.get());
    net_.init(&content_);
    ZVShareController::shareContoller()->init(nullptr, logic_.get(), &content_);
  }
  void TearDown() override {
    ZVShareController::ReleaseShareController();
    logic_.reset();
    data_.reset();
    DataLocalUser::purgeSharedUserData();
  }

  ScratchDir dir_;
  platform::TestHostServices host_;
  GameStatus status_;
  std::unique_ptr<DataManager> data_;
  engine::RefPtr<LogicManager> logic_;
  NetManager net_;
  NetDataManager content_;
};
