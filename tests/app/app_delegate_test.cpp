/*
 * Starts the whole application on a null backend with a simulated 720 x 1280 device and checks how
 * it reacts to launch, touches, the back key and moves to the background. Each test builds its own
 * AppDelegate, launches it and advances the engine by hand through frames(), so game time passes
 * only as fast as the test asks. What the game asks of the platform is read back from the
 * recording host, what it did from GameStatus and the managers. Director and user data are shared
 * by the whole process, so TearDown resets both between tests.
 */
#include "app/app_delegate.h"

#include <gtest/gtest.h>

#include <string>

#include "app/game_main.h"
#include "data/data_manager.h"
#include "data/game_play_data.h"
#include "data/local_user.h"
#include "engine/backends/null/null_backend.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/touch_dispatcher.h"
#include "logic/control_manager.h"
#include "logic/game_status.h"
#include "logic/logic_base.h"
#include "logic/logic_manager.h"
#include "logic/scratch_dir.h"
#include "platform/testing/test_host_services.h"
#include "ui/dialog/dialog_manager.h"
#include "ui/text_field.h"

namespace {

class AppDelegateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Backend and host get the same size: the first is what the engine draws into, the second what
    // the platform reports. Both must be in place before a test launches its AppDelegate.
    engine::installNullBackend({720, 1280});
    host_.setFrameSize(720, 1280);
    host_.setWritableDirectory(dir_.path());
    engine::FileUtils::instance().setSearchPaths({std::string(LUMERATH_SOURCE_DIR) + "/assets/"});
  }
  void TearDown() override {
    engine::Director::instance().end();
    // The user data is a process-wide object. Dropping it makes the next test load from its own
    // scratch folder instead of inheriting this one's values.
    DataLocalUser::purgeSharedUserData();
  }
  void frames(int count) {
    // The step is passed in, not measured: 60 calls are one second of game time however long they
    // take to run.
    for (int i = 0; i < count; ++i) engine::Director::instance().mainLoop(1.0f / 60);
  }

  ScratchDir dir_;
  platform::TestHostServices host_;
};

TEST_F(AppDelegateTest, StartsTheMenuWithTheProfileOfTheDeviceClass) {
  AppDelegate app;
  ASSERT_TRUE(app.applicationDidFinishLaunching());
  engine::Director& director = engine::Director::instance();
  EXPECT_EQ(director.getWinSize(), (engine::Size{320, 568}));  // 720 x 1280: class 2
  EXPECT_FLOAT_EQ(director.getContentScaleFactor(), 2.0f);
  EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 60);
  frames(3);
  ASSERT_NE(app.getGameMain(), nullptr);
  EXPECT_EQ(app.getGameMain()->getGameStatus()->mainStatus, MainStatusMainMenu);
  // Exactly one of the two screen logics exists at a time; the developer start below expects the
  // reverse pair.
  EXPECT_NE(app.getGameMain()->getLogicManager()->getMainMenuLogic(), nullptr);
  EXPECT_EQ(app.getGameMain()->getLogicManager()->getGamePlayingLogic(), nullptr);
}

TEST_F(AppDelegateTest, TheDeveloperStartEntersARound) {
  AppDelegate app(AppDelegate::Options{.startInRound = true});
  ASSERT_TRUE(app.applicationDidFinishLaunching());
  frames(3);
  const GameStatus* status = app.getGameMain()->getGameStatus();
  EXPECT_EQ(status->mainStatus, MainStatusGamePlaying);
  EXPECT_NE(app.getGameMain()->getLogicManager()->getGamePlayingLogic(), nullptr);
  EXPECT_EQ(app.getGameMain()->getLogicManager()->getMainMenuLogic(), nullptr);
}

TEST_F(AppDelegateTest, ATouchOnATextFieldOpensTextEntryAndNoScreenFollowsIt) {
  AppDelegate app;
  ASSERT_TRUE(app.applicationDidFinishLaunching());
  frames(2);
  auto field = ZVTextField::create({100, 40}, 0);
  ASSERT_NE(field, nullptr);
  // With the anchor point ignored, (0, 0) places the lower left corner, so the field covers design
  // x 0 to 100 and y 0 to 40.
  field->setIgnoreAnchorPointForPosition(true);
  field->setPosition(0, 0);
  app.getGameMain()->addChild(field.get());
  frames(1);

  // Frame pixels are 720 x 1280 for a 320 x 568 design (y down in pixels): (45, 1260) is
  // design point (20, 9), inside the field.
  engine::TouchDispatcher& touches = engine::Director::instance().getTouchDispatcher();
  touches.handleTouchesBegan({{1, {45, 1260}}});
  EXPECT_EQ(app.getGameMain()->getControlManager()->getFollowedTouch(), nullptr);
  EXPECT_EQ(host_.callsTo("showTextEntry").size(), 1u);
  touches.handleTouchesEnded({{1, {45, 1260}}});

  // The counter-check: design point (160, 284) lies outside the field, so this touch is followed.
  // Without it, the null above could also mean that touches never reach the control manager.
  touches.handleTouchesBegan({{2, {360, 640}}});  // the middle of the screen
  EXPECT_NE(app.getGameMain()->getControlManager()->getFollowedTouch(), nullptr);
  touches.handleTouchesEnded({{2, {360, 640}}});
}

TEST_F(AppDelegateTest, TheBackgroundPausesARunningRoundAndTheAppStopsTicking) {
  AppDelegate app(AppDelegate::Options{.startInRound = true});
  ASSERT_TRUE(app.applicationDidFinishLaunching());
  frames(3);
  GameStatus* status = app.getGameMain()->getGameStatus();
  ASSERT_EQ(status->mainStatus, MainStatusGamePlaying);
  // The pause has to be in place when this call returns, since no frame runs between it and the
  // check.
  app.applicationDidEnterBackground();
  EXPECT_EQ(status->subStatus, kSubStatusRoundPaused);
  EXPECT_FALSE(engine::Director::instance().isAnimating());
  app.applicationWillEnterForeground();
  EXPECT_TRUE(engine::Director::instance().isAnimating());
  // Animating again is not resuming: half a second of frames must leave the round paused.
  frames(30);
  EXPECT_EQ(status->subStatus, kSubStatusRoundPaused);  // still paused when the player is back
}

TEST_F(AppDelegateTest, TheBackKeyPausesTheRoundBeforeAskingToQuit) {
  AppDelegate app(AppDelegate::Options{.startInRound = true});
  ASSERT_TRUE(app.applicationDidFinishLaunching());
  frames(60 * 4);  // past the ready/go banners: the clock runs
  GameStatus* status = app.getGameMain()->getGameStatus();
  const GamePlayData* round = app.getGameMain()->getDataManager()->getGamePlayData();
  ASSERT_EQ(status->subStatus, kSubStatusRoundPlaying);
  // Shows that the clock was really counting down. Had it not started yet, the unchanged time
  // after the back key would prove nothing.
  ASSERT_LT(round->remainingTime, 59.0f);

  engine::Director::instance().getKeypadDispatcher().dispatchBackClicked();
  EXPECT_EQ(status->subStatus, kSubStatusRoundPaused);
  EXPECT_NE(ZVDialogManager::shareDialogMgr()->GetDialog(1), nullptr);
  // The time at the moment of the pause; 600 frames with the question open, and 60 more after the
  // answer, must not take anything from it.
  const float shownAt = round->remainingTime;
  frames(60 * 10);  // the player reads the question for ten seconds
  EXPECT_FLOAT_EQ(round->remainingTime, shownAt);

  host_.answerDialog(host_.lastDialogHandle(), 0);  // "no": the pause panel stays
  frames(60);
  EXPECT_EQ(status->subStatus, kSubStatusRoundPaused);
  EXPECT_FLOAT_EQ(round->remainingTime, shownAt);
  // A second press must not act as a toggle that resumes the round.
  engine::Director::instance().getKeypadDispatcher().dispatchBackClicked();  // again, paused
  EXPECT_EQ(status->subStatus, kSubStatusRoundPaused);
}

}  // namespace
