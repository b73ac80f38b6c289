/*
 * Runs GameMain inside a real scene on a null backend and checks its managers, its tick rate, the
 * exit question, the advertisement and what it does on leaving and returning to the foreground.
 * SetUp replaces the screen logics by probes that only record the dt they receive, so the results
 * come from GameMain and its managers, not from a menu or a round. Time has two independent
 * sources here: frames() moves the engine's time, while the host's wall clock stands still until a
 * test sets it.
 */
#include "app/game_main.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "data/local_user.h"
#include "engine/backends/null/null_backend.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/scene.h"
#include "logic/control_manager.h"
#include "logic/display_manager.h"
#include "logic/game_status.h"
#include "logic/logic_base.h"
#include "logic/logic_manager.h"
#include "logic/scratch_dir.h"
#include "logic/screen_logic_factory.h"
#include "logic/share_controller.h"
#include "platform/platform_services.h"
#include "platform/testing/test_host_services.h"
#include "ui/dialog/dialog_manager.h"

namespace {

// Records the dt of every update it gets.
class TickProbe : public LogicBase {
 public:
  // Keeps a reference, so the vector has to outlive the probe.
  explicit TickProbe(std::vector<float>& ticks) : ticks_(ticks) {}
  void updateStatus(float dt) override { ticks_.push_back(dt); }

 private:
  std::vector<float>& ticks_;
};

class GameMainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::installNullBackend({640, 960});
    host_.setFrameSize(640, 960);
    host_.setWritableDirectory(dir_.path());
    host_.setLocalTimeOfDay(17, 0, 0);
    // A fixed wall clock makes the time spent in the background exact: a test moves it by the
    // seconds it wants credited.
    host_.setWallClock(1'700'000'000.0);
    engine::FileUtils::instance().setSearchPaths({std::string(LUMERATH_SOURCE_DIR) + "/assets/"});
    // Installed before the scene is created, so that any screen logic GameMain asks for, whatever
    // the screen number, is a probe.
    installScreenLogicFactory(
        [this](int) -> engine::RefPtr<LogicBase> { return engine::makeRef<TickProbe>(ticks_); });
    scene_ = GameMain::scene();
    ASSERT_EQ(scene_->getChildrenCount(), 1u);
    game_ = dynamic_cast<GameMain*>(scene_->getChildren().front().get());
    ASSERT_NE(game_, nullptr);
    engine::Director::instance().runWithScene(scene_.get());
  }
  void TearDown() override {
    engine::Director::instance().end();
    scene_.reset();
    DataLocalUser::purgeSharedUserData();
    // The installed factory captures this fixture, so it is removed before the fixture goes away.
    installScreenLogicFactory({});
  }

  // Frames of 1/60 s, as the engine runs them.
  void frames(int count) {
    for (int i = 0; i < count; ++i) engine::Director::instance().mainLoop(1.0f / 60);
  }
  // Fetched anew on each call, because a purge discards the object and a kept pointer would
  // dangle.
  DataLocalUser* user() { return DataLocalUser::sharedUserData(); }
  std::vector<platform::TestHostServices::Call> notifications() {
    return host_.callsTo("addLocalNotification");
  }

  ScratchDir dir_;
  platform::TestHostServices host_;
  // Declared before scene_ and therefore destroyed after it: the probes refer to this vector.
  std::vector<float> ticks_;
  engine::RefPtr<engine::Scene> scene_;
  // Not owned; it stays valid through the reference that scene_ holds, even after the director has
  // ended.
  GameMain* game_ = nullptr;
};

TEST_F(GameMainTest, CreatesItsManagersAndStartsInTheMenu) {
  ASSERT_NE(game_->getDataManager(), nullptr);
  ASSERT_NE(game_->getLogicManager(), nullptr);
  ASSERT_NE(game_->getControlManager(), nullptr);
  ASSERT_NE(game_->getDisplayManager(), nullptr);
  EXPECT_EQ(game_->getGameStatus()->mainStatus, MainStatusMainMenu);
  EXPECT_EQ(game_->getGameStatus()->subStatus, kSubStatusMenuContestPage);
  // Display, logic and control manager join the scene in that order.
  const auto& children = game_->getChildren();
  ASSERT_EQ(children.size(), 3u);
  EXPECT_EQ(children[0].get(), game_->getDisplayManager());
  EXPECT_EQ(children[1].get(), game_->getLogicManager());
  EXPECT_EQ(children[2].get(), game_->getControlManager());
  EXPECT_EQ(ZVShareController::shareContoller()->getLogicManager(), game_->getLogicManager());
  EXPECT_EQ(ZVShareController::shareContoller()->getControlManager(), game_->getControlManager());
  EXPECT_EQ(host_.callsTo("stopAllLocalNotifications").size(), 1u);
}

TEST_F(GameMainTest, TicksAtMostEvery25MillisecondsWithTheTimeThatReallyPassed) {
  frames(1);  // the scene enters with this frame
  ticks_.clear();
  frames(60);
  ASSERT_GE(ticks_.size(), 29u);
  ASSERT_LE(ticks_.size(), 30u);
  // One frame is 16.7 ms, below the 25 ms threshold, and two are 33.3 ms, above it. So every
  // second frame ticks with 2/60 s, about 30 ticks in 60 frames.
  for (float dt : ticks_) EXPECT_NEAR(dt, 2.0f / 60, 1e-4f);

  ticks_.clear();
  engine::Director::instance().mainLoop(0.1f);  // a slow frame: one tick with all of it
  // The 0.1 s arrive as one tick, not as four of 25 ms. The leftover added to it is below 25 ms,
  // or it would have caused a tick already.
  ASSERT_EQ(ticks_.size(), 1u);
  EXPECT_GE(ticks_[0], 0.1f - 1e-4f);
  EXPECT_LT(ticks_[0], 0.1f + 0.025f);  // plus what was left from the frames before
}

TEST_F(GameMainTest, TheBackKeyOnlyOpensTheExitQuestion) {
  frames(2);
  game_->getGameStatus()->mainStatus = MainStatusGamePlaying;
  game_->keyBackClicked();
  game_->keyBackClicked();  // already open: not shown twice
  ASSERT_EQ(host_.callsTo("showDialog").size(), 1u);
  EXPECT_NE(ZVDialogManager::shareDialogMgr()->GetDialog(1), nullptr);
  EXPECT_EQ(game_->getGameStatus()->mainStatus, MainStatusGamePlaying);
  EXPECT_TRUE(host_.callsTo("exitGame").empty());
}

TEST_F(GameMainTest, ConfirmingTheExitQuestionSavesAndLeaves) {
  frames(2);
  user()->setRedHeartCnt(3);
  game_->keyBackClicked();
  host_.answerDialog(host_.lastDialogHandle(), 1);
  EXPECT_EQ(host_.callsTo("exitGame").size(), 1u);
  EXPECT_EQ(engine::Director::instance().getRunningScene(), nullptr);
  // Discards the copy in memory; otherwise the 3 would be found there even if nothing had been
  // saved.
  DataLocalUser::purgeSharedUserData();
  EXPECT_EQ(DataLocalUser::sharedUserData()->getRedHeartCnt(), 3);  // read back from the file
}

struct ReminderCase {
  int hearts;
  // Seconds until the next heart arrives.
  float countdown;
  long long fullInSeconds;  // 0: no full-hearts notice
};

// Five hearts are full, and each one takes 480 s. With 4 hearts and 100.2 s left, one is missing
// and the time is rounded up to 101. With 2 hearts, three are missing: 480 + 2 * 480 = 1440. With
// 5 or 7 there is nothing to wait for.
TEST_F(GameMainTest, GoingToTheBackgroundSchedulesTheRemindersOfTheHearts) {
  for (const ReminderCase c : {ReminderCase{5, 480, 0}, ReminderCase{4, 100.2f, 101},
                               ReminderCase{2, 480, 1440}, ReminderCase{7, 480, 0}}) {
    // Recorded calls add up, so each case starts from an empty list.
    host_.clearCalls();
    user()->setOpenNotice(true);
    user()->setRedHeartCnt(c.hearts);
    user()->setRedHeartCountdown(c.countdown);
    game_->GameEnterBackGround();
    std::vector<std::vector<std::string>> expected;
    if (c.fullInSeconds > 0) {
      expected.push_back(
          {"Lumerath", "红心已满，快来挑战吧！", std::to_string(c.fullInSeconds), "0", "false"});
    }
    // Expected in every case while notices are on. From the fixture's 17:00, three days and one
    // hour lead to 18:00.
    expected.push_back({"Lumerath", "已经休息很久了，带上你的小伙伴一起来挑战巨额奖金吧！",
                        std::to_string(3 * 86400 + 3600), "86400", "true"});
    std::vector<std::vector<std::string>> scheduled;
    for (const auto& call : notifications()) scheduled.push_back(call.args);
    EXPECT_EQ(scheduled, expected) << c.hearts << " hearts";
  }

  host_.clearCalls();
  user()->setOpenNotice(false);
  // One heart would call for both reminders, so the empty list can only come from the switched-off
  // notices.
  user()->setRedHeartCnt(1);
  game_->GameEnterBackGround();
  EXPECT_TRUE(notifications().empty());
}

TEST_F(GameMainTest, TheBackgroundSavesAndTheForegroundCreditsTheTimeAway) {
  user()->setOpenNotice(false);
  user()->setRedHeartCnt(1);
  user()->setRedHeartCountdown(480);
  game_->GameEnterBackGround();
  EXPECT_TRUE(std::ifstream(dir_.path() + "UserData.Info").good());

  // Creating the game has already stopped the notifications once; clearing leaves only what the
  // return causes.
  host_.clearCalls();
  // 960 s away are two full countdowns, so 1 heart becomes 3. No frame runs in between: the credit
  // comes from the wall clock alone.
  host_.setWallClock(1'700'000'000.0 + 2 * 480);
  game_->GameEnterForeGround();
  EXPECT_EQ(user()->getRedHeartCnt(), 3);
  EXPECT_EQ(host_.callsTo("stopAllLocalNotifications").size(), 1u);
  EXPECT_EQ(host_.callsTo("showAd").size(), 1u);
}

TEST_F(GameMainTest, AnAdvertisementShowsOnceTwoSecondsInUnlessBoughtAway) {
  // 110 frames are 1.83 s, too early; 20 more make 2.17 s, just past the two seconds. The later
  // 240 frames show that it does not repeat.
  frames(60 * 2 - 10);
  EXPECT_TRUE(host_.callsTo("showAd").empty());
  frames(20);
  EXPECT_EQ(host_.callsTo("showAd").size(), 1u);
  frames(240);
  EXPECT_EQ(host_.callsTo("showAd").size(), 1u);

  user()->setShowAD(false);
  // Called directly, so that the setting alone, not the timer, keeps the count at 1.
  game_->showAD();
  EXPECT_EQ(host_.callsTo("showAd").size(), 1u);
}

}  // namespace
