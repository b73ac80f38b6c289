/*
 * Checks how a round session begins, restarts, finishes and is quit, and what it leaves in the
 * game status, the user's hearts and selected items, and the shared play data. The fixture
 * prepares a user with two selected items, and the tests build a session on the real data manager,
 * begin it and drive it with updateStatus. Status, user data and play data are shared between the
 * session and the menus, so the tests read the results there.
 */
#include "gameplay/round_session.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/data_manager.h"
#include "data/local_user.h"
#include "data/temp_dir.h"
#include "gameplay/rules/round_recording.h"
#include "logic/game_status.h"
#include "platform/testing/test_host_services.h"

namespace {

// The user data is a process-wide object that outlives a test, so it is purged before and after
// each one; otherwise hearts and selected items would leak into the next test.
class RoundSessionTest : public testing::Test {
 protected:
  void SetUp() override {
    DataLocalUser::purgeSharedUserData();
    host_.setWritableDirectory(dir_.directory());
    data_ = std::make_unique<DataManager>();
    status_.mainStatus = MainStatusGamePlaying;
    status_.subStatus = kSubStatusRoundRequested;
    user()->addSelGoodsToArr(GoodsTypeQuickHint);
    user()->addSelGoodsToArr(GoodsTypeMagicBomb);
    // The two goods are selected before the play data is set up and the session begins, so the
    // round starts with them.
    data_->initGamePlayData();
    session_.rules().board().setGeometry({30.0f, 500.0f}, 60.0f, 60.0f);
    session_.begin();
  }
  void TearDown() override {
    data_.reset();
    DataLocalUser::purgeSharedUserData();
  }
  DataLocalUser* user() { return DataLocalUser::sharedUserData(); }

  TempDir dir_;
  platform::TestHostServices host_;
  std::unique_ptr<DataManager> data_;
  GameStatus status_;
  SeededRandom random_{99};
  // Declared last because it is built from status_ and random_ and must be destroyed before them.
  // data_ is still null at this point, so this session gets no data manager; tests that need one
  // build their own.
  RoundSession session_{&status_, nullptr, random_};
};

TEST_F(RoundSessionTest, RestartWithoutHeartsOpensTheBuyHeartsPopUp) {
  RoundSession session(&status_, data_.get(), random_);
  session.begin();
  user()->setRedHeartCnt(0);
  session.rules().numbers().score = 4321;
  // The hash is taken before the refused restart, so a later match shows that the running round
  // was left as it was.
  const uint64_t board = roundStateHash(session.rules());
  EXPECT_EQ(session.restartGame(), RoundSession::Restart::NoHearts);
  EXPECT_EQ(status_.mainStatus, MainStatusMainMenu);
  EXPECT_EQ(status_.subStatus, kSubStatusMenuItemPage);
  EXPECT_EQ(status_.detailStatus, kDetailStatusBuyHearts);
  EXPECT_EQ(user()->getRedHeartCnt(), 0) << "no heart is taken";
  EXPECT_EQ(roundStateHash(session.rules()), board) << "nothing else happens";
  session.updateStatus(0.025f);
  EXPECT_EQ(status_.mainStatus, MainStatusMainMenu) << "a left session writes no more status";
}

TEST_F(RoundSessionTest, RestartTakesAHeartAndStartsAFreshRoundWithTheSameItems) {
  RoundSession session(&status_, data_.get(), random_);
  session.begin();
  user()->setRedHeartCnt(2);
  // 80 updates of 0.025 s are 2 s, so the restart meets a round already under way, which is then
  // also paused.
  for (int i = 0; i < 80; ++i) session.updateStatus(0.025f);
  session.rules().numbers().score = 4321;
  session.rules().numbers().remainingTime = 12.0f;
  session.changeGameStatusPause();
  EXPECT_EQ(status_.subStatus, kSubStatusRoundPaused);
  EXPECT_EQ(session.restartGame(), RoundSession::Restart::Restarted);
  EXPECT_EQ(user()->getRedHeartCnt(), 1);
  const GamePlayData& numbers = *data_->getGamePlayData();
  EXPECT_EQ(numbers.score, 0);
  EXPECT_FLOAT_EQ(numbers.remainingTime, 60.0f);
  EXPECT_FLOAT_EQ(numbers.hintDelay, 0.5f) << "the quick hint is still selected";
  EXPECT_TRUE(numbers.itemsEnabled);
  EXPECT_EQ(user()->getSelectedGoodsNum(), 2);
  EXPECT_EQ(status_,
            (GameStatus{MainStatusGamePlaying, kSubStatusRoundRequested, kDetailStatusDefault}));
  EXPECT_TRUE(session.rules().board().checkAllDiamondsStatusNormal());
}

TEST_F(RoundSessionTest, AFinishedRoundHandsItsScoreToTheResultsScreen) {
  RoundSession session(&status_, data_.get(), random_);
  session.begin();
  session.rules().numbers().remainingTime = 1.0f;
  session.rules().setStatus(kSubStatusPlaying, kDetailStatusNone);
  int ticks = 0;
  // The cap of 2000 updates, 50 s of round time, keeps a round that never ends from hanging the
  // test.
  while (!session.left() && ticks < 2000) {
    session.updateStatus(0.025f);
    // Checked inside the loop because this phase is over by the time the session has left.
    if (status_.detailStatus == kDetailStatusFinalClearance) {
      EXPECT_EQ(status_.subStatus, kSubStatusRoundTimeOver);
    }
    ++ticks;
  }
  ASSERT_TRUE(session.left());
  EXPECT_EQ(status_,
            (GameStatus{MainStatusMainMenu, kSubStatusMenuItemPage, kDetailStatusRoundResults}));
  EXPECT_EQ(user()->getSelectedGoodsNum(), 0);
  EXPECT_EQ(data_->getGamePlayData()->score, session.rules().numbers().score);
}

TEST_F(RoundSessionTest, QuitOpensTheItemPageAndDropsTheSelection) {
  session_.updateStatus(0.025f);
  EXPECT_EQ(status_.subStatus, kSubStatusRoundReadyGo);
  RoundSession session(&status_, data_.get(), random_);
  session.begin();
  session.quitToMainMenu();
  EXPECT_EQ(status_,
            (GameStatus{MainStatusMainMenu, kSubStatusMenuItemPage, kDetailStatusDefault}));
  EXPECT_EQ(user()->getSelectedGoodsNum(), 0);
}

}  // namespace
