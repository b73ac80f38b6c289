/*
 * Drives the loading overlay's manager with hand-fed frame times and checks the type, text and
 * time-out it holds and what it reports to its delegate. A test shows a type, moves time on
 * through LoadingLoop and reads the state back: a requested stop ends the overlay in a later tick,
 * while ForceStopLoading ends it at once. The manager is a shared instance working on the
 * fixture's two statuses and its delegate, so it is released after each test.
 */
#include "logic/loading_mgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/language_dictionary.h"
#include "engine/backends/null/null_backend.h"
#include "logic/game_status.h"
#include "logic/loading_protocol.h"
#include "platform/testing/test_host_services.h"

namespace {

class RecordingDelegate : public ZVLoadingProtocol {
 public:
  std::vector<std::string> reports;
  GameStatus lastStatus;
  void LoadingStartStop(int type, const GameStatus* status) override {
    note("start-stop", type, status);
  }
  void LoadingHadStop(int type, const GameStatus* status) override {
    note("stopped", type, status);
  }
  void LoadingHadTimeOut(int type, const GameStatus* status) override {
    note("time-out", type, status);
  }

 private:
  // Copies the status at the moment of the report, so a later change behind the pointer does not
  // alter what was recorded. A null status leaves the last copy in place.
  void note(const char* what, int type, const GameStatus* status) {
    reports.push_back(std::string(what) + " " + std::to_string(type));
    if (status) lastStatus = *status;
  }
};

class LoadingMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::installNullBackend({320, 480});
    host_.setFrameSize(320, 480);
    shared_.mainStatus = MainStatusMainMenu;
    shared_.subStatus = kSubStatusMenuItemPage;
    // Both statuses start equal; a test that has to tell which one a report carries changes them
    // first.
    previous_ = shared_;
    loading_ = ZVLoadingMgr::shareLdMgr();
    ASSERT_TRUE(loading_->init(&shared_, &previous_, &delegate_));
  }
  // The manager was given pointers to this fixture's members, so it goes while they are still
  // alive.
  void TearDown() override { ZVLoadingMgr::ReleaseShareLdMgr(); }

  void tick(float dt, int times = 1) {
    for (int i = 0; i < times; ++i) loading_->LoadingLoop(dt);
  }

  platform::TestHostServices host_;
  GameStatus shared_, previous_;
  RecordingDelegate delegate_;
  ZVLoadingMgr* loading_ = nullptr;
};

TEST_F(LoadingMgrTest, ShowsTheTypesTextAndTimeOut) {
  struct Case {
    int type;
    const char* key;
    float timeOut;
  };
  for (const Case c :
       {Case{1, "网络连接中", 30}, Case{2, "购买中", 400}, Case{3, "购买中", 400},
        Case{4, "网络连接中", 30}, Case{5, "网络连接中", 30}, Case{6, "网络连接中", 30}}) {
    loading_->ShowLoadingType(c.type);
    EXPECT_EQ(loading_->GetLoadingType(), c.type);
    EXPECT_TRUE(loading_->isShadeShown());
    EXPECT_EQ(loading_->getLoadingText(), GC_GetLanguageWord(c.key)) << "type " << c.type;
    EXPECT_FLOAT_EQ(loading_->getTimeOutLeft(), c.timeOut) << "type " << c.type;
    // Needed between cases: a type asked for while another shows would keep the first one's type
    // and text.
    loading_->ForceStopLoading();
    EXPECT_EQ(loading_->GetLoadingType(), 0);
    EXPECT_FALSE(loading_->isShadeShown());
  }
}

TEST_F(LoadingMgrTest, ASecondTypeKeepsTheFirstButRestartsTheTimeOutAt30) {
  loading_->ShowLoadingType(2);
  tick(0.5f, 20);  // 10 s of the 400
  // The second request changes neither type nor text, but the time left drops from 390 s to 30 s.
  loading_->ShowLoadingType(1);
  EXPECT_EQ(loading_->GetLoadingType(), 2);
  EXPECT_EQ(loading_->getLoadingText(), GC_GetLanguageWord("购买中"));
  EXPECT_FLOAT_EQ(loading_->getTimeOutLeft(), 30);
}

TEST_F(LoadingMgrTest, TypeZeroShowsNothing) {
  loading_->ShowLoadingType(0);
  EXPECT_EQ(loading_->GetLoadingType(), 0);
  EXPECT_FALSE(loading_->isShadeShown());
}

TEST_F(LoadingMgrTest, AStopForATypeNotShowingChangesNothing) {
  loading_->ShowLoadingType(3);
  // Type 3 is showing, so a stop for type 5 matches nothing: after 0.5 s there is no report and
  // the overlay is still up.
  loading_->StartToStopLoadingType(5, 0);
  tick(0.1f, 5);
  EXPECT_EQ(loading_->GetLoadingType(), 3);
  EXPECT_TRUE(delegate_.reports.empty());
}

TEST_F(LoadingMgrTest, AStopWithDelayZeroEndsInTheFirstTickAtLeastAGraceAfterIt) {
  loading_->ShowLoadingType(6);
  loading_->StartToStopLoadingType(6, 0);
  tick(0.03f);  // 0.03 s: still showing
  EXPECT_EQ(loading_->GetLoadingType(), 6);
  EXPECT_EQ(delegate_.reports, (std::vector<std::string>{"start-stop 6"}));
  // Once the stop has begun the time-out reads -1 instead of the 30 s type 6 started with.
  EXPECT_FLOAT_EQ(loading_->getTimeOutLeft(), -1);
  tick(0.03f);  // 0.06 s >= 0.05 s
  EXPECT_EQ(loading_->GetLoadingType(), 0);
  EXPECT_FALSE(loading_->isShadeShown());
  EXPECT_EQ(delegate_.reports, (std::vector<std::string>{"start-stop 6", "stopped 6"}));
}

TEST_F(LoadingMgrTest, AStopWaitsItsDelayPlusTheGrace) {
  loading_->ShowLoadingType(5);
  loading_->StartToStopLoading(0.4f);
  tick(0.1f, 4);  // 0.4 s < 0.45 s
  EXPECT_EQ(loading_->GetLoadingType(), 5);
  // The fifth tick brings the total to 0.5 s, past the 0.4 s delay plus the 0.05 s grace.
  tick(0.1f);
  EXPECT_EQ(loading_->GetLoadingType(), 0);
}

TEST_F(LoadingMgrTest, TheTimeOutIsReportedOnceAndTheOverlayStays) {
  loading_->ShowLoadingType(1);
  // 29 of type 1's 30 seconds pass, so the next one-second tick is the one that reports.
  tick(1.0f, 29);
  EXPECT_TRUE(delegate_.reports.empty());
  tick(1.0f);
  EXPECT_EQ(delegate_.reports, (std::vector<std::string>{"time-out 1"}));
  tick(1.0f, 10);
  EXPECT_EQ(delegate_.reports.size(), 1u);
  EXPECT_EQ(loading_->GetLoadingType(), 1);
  EXPECT_TRUE(loading_->isShadeShown());
}

TEST_F(LoadingMgrTest, ReportsCarryThePreviousStatusWhileShownAndTheSharedOneAfterwards) {
  // Makes the two statuses differ, so the detail in a report tells which of them it came from.
  previous_.detailStatus = kDetailStatusShopDiamonds;
  loading_->ShowLoadingType(2);
  shared_.detailStatus = kDetailStatusSettings;
  loading_->StartToStopLoading(0);
  tick(0.1f);
  EXPECT_EQ(delegate_.lastStatus.detailStatus, kDetailStatusShopDiamonds);
  loading_->ShowLoadingType(0);  // starts a time-out with nothing shown
  // A single 30 s tick uses up the whole time-out. With nothing shown the report names type 0 and
  // carries the shared status, whose detail is the settings one by now.
  tick(30.0f);
  EXPECT_EQ(delegate_.reports.back(), "time-out 0");
  EXPECT_EQ(delegate_.lastStatus.detailStatus, kDetailStatusSettings);
}

TEST_F(LoadingMgrTest, ForceStopReportsBothStepsAndLeavesNothingShown) {
  loading_->ShowLoadingType(4);
  loading_->ForceStopLoading();
  // Both reports arrive in order without a tick in between.
  EXPECT_EQ(delegate_.reports, (std::vector<std::string>{"start-stop 4", "stopped 4"}));
  EXPECT_EQ(loading_->GetLoadingType(), 0);
  loading_->ShowLoadingType(1);  // a new type shows again
  EXPECT_EQ(loading_->GetLoadingType(), 1);
}

}  // namespace
