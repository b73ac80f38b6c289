/*
 * Drives the results frame shown after a round, with the test playing the server's part. Creating
 * the frame sends the score report; a test then hands it a verdict through ReceiveReportScoreMsg
 * and ticks updateStatus until the count-up ends and the buttons appear. The fixture builds
 * verdicts from the player's current record, so that record has to be set before report() is
 * called. Checks read the frame's nodes by tag as well as the user record, which the count
 * changes, and a delegate records the way out that was taken.
 */
#include "screens/game_end.h"

#include <gtest/gtest.h>

#include "data/language_dictionary.h"
#include "engine/label_atlas.h"
#include "engine/particle_system.h"
#include "gameplay/rules/score_formulas.h"
#include "screens/menu_frame_fixture.h"

namespace {

struct Menu : ZVGameEndDelegate {
  std::vector<std::string> calls;
  std::function<void()> onLeave;
  void GE_backToNetMenu() override {
    calls.push_back("contest");
    if (onLeave) onLeave();
  }
  void GE_quitToSelGoods() override {
    calls.push_back("items");
    if (onLeave) onLeave();
  }
};

constexpr int kToItemPage = 52;
constexpr int kToContestPage = 59;

class GameEndTest : public MenuFrameTest {
 protected:
  ZVGameEnd& frame(long long roundScore = 1000) {
    // The score is taken over only when a new frame is built; with a frame already held, the
    // argument has no effect. A test that needs another round must clear frame_ first.
    if (!frame_) {
      data_->getGamePlayData()->score = roundScore;
      frame_ = engine::makeRef<ZVGameEnd>();
      EXPECT_TRUE(frame_->initWithDataMgr(data_.get(), &status_));
      frame_->setGameEndDelegate(&menu_);
      scene().addChild(frame_.get());
    }
    return *frame_;
  }
  // The server's verdict on a round that gained `gold`, `experience` and `diamonds`, with the
  // totals it then holds worked out from the player's record.
  NetReportScoreResult* report(int score, int gold, int experience, int diamonds = 0) {
    auto* r = new NetReportScoreResult;
    r->score = score;
    r->goldGained = gold;
    r->gold = static_cast<int>(user()->getGoldCnt()) + gold;
    r->experienceGained = experience;
    r->level = user()->getLevel();
    r->experience = user()->getExp() + experience;
    // Carries experience over into levels, as many as it covers. At level 4 with 70 and a gain of
    // 25, the sum of 95 passes the 84 needed, so the result is level 5 with 11.
    while (r->experience >= ZN_GetUpgradeExpWithLevel(r->level)) {
      r->experience -= static_cast<int>(ZN_GetUpgradeExpWithLevel(r->level));
      ++r->level;
    }
    r->diamondsGained = diamonds;
    r->diamonds = static_cast<int>(user()->getDiamondCnt()) + diamonds;
    return r;
  }
  // Frames of the menu's tick until the buttons show; the count of frames, -1 after 10 s.
  int countToEnd() {
    for (int i = 1; i <= 400; ++i) {
      tick(1, [this] { frame_->updateStatus(kTick); });
      // The item page button stands for the end of the count, since it stays hidden until then.
      if (visible(*frame_, kToItemPage)) return i;
    }
    return -1;
  }
  std::string scoreShown() {
    engine::Node* place = node(*frame_, 10);
    // The score label is not the tagged node itself but a sibling of it, found under the same
    // parent with tag 100.
    auto* label = dynamic_cast<engine::LabelAtlas*>(place->getParent()->getChildByTag(100));
    return label ? label->getString() : "<no score label>";
  }

  Menu menu_;
  engine::RefPtr<ZVGameEnd> frame_;
};

TEST_F(GameEndTest, ReportsTheScoreAndWaitsWithZerosAndARefusalGivesTheWaysOut) {
  user()->setScoreTopRecord(1234567);
  const size_t before = requestsSent();
  ZVGameEnd& f = frame();
  EXPECT_EQ(requestsSent(), before + 1);
  for (int tag : {kToItemPage, kToContestPage, 16, 24, 25}) {
    EXPECT_FALSE(visible(f, tag)) << "no way out, not even its text, before the verdict: " << tag;
  }
  EXPECT_EQ(text(f, 15), "+ 0");
  EXPECT_EQ(text(f, 20), "+ 0");
  EXPECT_EQ(text(f, 12), "1,234,567");
  EXPECT_EQ(scoreShown(), "0");
  EXPECT_FALSE(visible(f, 6)) << "the mascot waits for the verdict";
  EXPECT_FALSE(visible(f, 8));
  EXPECT_FALSE(visible(f, 18));
  tick(100, [&] { f.updateStatus(kTick); });
  EXPECT_FALSE(visible(f, kToItemPage));

  f.ReceiveReportScoreMsg(11, report(500, 10, 10));  // refused: the zeros stay
  tick(100, [&] { f.updateStatus(kTick); });
  EXPECT_FALSE(f.isStarted());
  EXPECT_EQ(scoreShown(), "0");
  // A refusal still has to open both ways out, or the player would be stuck on this frame.
  for (int tag : {kToItemPage, kToContestPage})
    EXPECT_TRUE(visible(f, tag)) << "the player can leave: " << tag;
  // Code 0 without a report must not start a count either.
  f.ReceiveReportScoreMsg(0, nullptr);
  EXPECT_FALSE(f.isStarted());
}

// After a lost reply, the login that follows has already given the record totals that hold
// the round; the verdict sent again counts from the totals before it, not on top of them.
TEST_F(GameEndTest, ACountUpNeverAddsWhatTheRecordAlreadyHolds) {
  user()->setGoldCnt(1000);
  user()->setDiamondCnt(20);
  user()->setLevel(4);
  user()->setExp(70);
  ZVGameEnd& f = frame(3000);
  NetReportScoreResult* r = report(3000, 30, 25, 2);
  r->levelCode = 2;
  // Copied because r is handed to the frame below and the expected totals are still needed after
  // that.
  const NetReportScoreResult after = *r;
  user()->setGoldCnt(after.gold);  // what the login brought
  user()->setDiamondCnt(after.diamonds);
  user()->setLevel(after.level);
  user()->setExp(after.experience);
  f.ReceiveReportScoreMsg(0, r);
  // The record held 1030 before the verdict; taking off the 30 gained gives the starting point of
  // 1000, and the count ends at 1030 again rather than at 1060.
  EXPECT_EQ(user()->getGoldCnt(), 1000) << "the count starts from before the round";
  ASSERT_GT(countToEnd(), 0);
  EXPECT_EQ(user()->getGoldCnt(), after.gold);
  EXPECT_EQ(user()->getDiamondCnt(), after.diamonds);
  EXPECT_EQ(user()->getLevel(), after.level);
  EXPECT_EQ(user()->getExp(), after.experience);
}

TEST_F(GameEndTest, ASmallScoreStillCountsToItsEndAndMovesGoldAndLevels) {
  user()->setGoldCnt(4980);
  user()->setLevel(4);
  user()->setExp(70);  // level 4 needs 84: 70 + 25 ends at level 5 with 11
  ZVGameEnd& f = frame(30);
  EXPECT_FALSE(visible(f, 26)) << "no level-up line before the level rises";
  f.ReceiveReportScoreMsg(0, report(30, 20, 25));
  EXPECT_EQ(data_->getGamePlayData()->score, 30);
  const int frames = countToEnd();
  ASSERT_GT(frames, 0);
  EXPECT_LE(frames, 3 * 42) << "score, then gold and experience: about two seconds";
  EXPECT_EQ(scoreShown(), "30");
  EXPECT_EQ(text(f, 15), "+ 20");
  EXPECT_EQ(text(f, 20), "+ 25");
  EXPECT_EQ(user()->getGoldCnt(), 5000);
  EXPECT_EQ(user()->getLevel(), 5);
  EXPECT_EQ(user()->getExp(), 95 - ZN_GetUpgradeExpWithLevel(4));
  EXPECT_TRUE(visible(f, 26)) << "the level-up shows its line";
  EXPECT_EQ(text(f, 26), GC_GetLanguageWord("升级提示"));
  EXPECT_EQ(text(f, 26), "升级了！");
  for (int tag : {kToContestPage, 16, 24, 25}) EXPECT_TRUE(visible(f, tag)) << tag;
  EXPECT_FALSE(visible(f, 18)) << "no level code 2, no diamond row";
  EXPECT_EQ(audioCalls("Sound_GameEndLvup"), 1);
  EXPECT_GT(audioCalls("Sound_GameEndCount"), 0);
  EXPECT_GT(audioCalls("Sound_GameEndExp"), 0);
  EXPECT_TRUE(visible(f, 6)) << "the mascot came";
  bool stars = false;
  for (const auto& child : f.getChildren()) {
    stars = stars || dynamic_cast<engine::ParticleSystem*>(child.get()) != nullptr;
  }
  EXPECT_TRUE(stars);
}

TEST_F(GameEndTest, WhatTheRoundBroughtIsWrittenWithTheScoresSeparators) {
  ZVGameEnd& f = frame(472920);
  f.ReceiveReportScoreMsg(0, report(472920, 4729, 1946, 1200));
  ASSERT_GT(countToEnd(), 0);
  EXPECT_EQ(scoreShown(), "472,920");
  EXPECT_EQ(text(f, 15), "+ 4,729");
  EXPECT_EQ(text(f, 20), "+ 1,946");
}

// The codes act like two separate bits: 1 sets the best score, 2 the contest score, and 3 both.
TEST_F(GameEndTest, TheRecordCodeSetsTheBestScoreTheContestScoreOrBoth) {
  const struct {
    int code;
    bool best, contest;
  } cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, true, true}};
  for (const auto& c : cases) {
    user()->setScoreTopRecord(100);
    user()->setMatchScore(50);
    // Each case needs a fresh frame, as a frame counts one verdict only and frame() would return
    // the old one.
    if (frame_) frame_->removeFromParent();
    frame_ = nullptr;
    ZVGameEnd& f = frame(800);
    // The verdict says 900 while the round was played with 800, so the checks show that the
    // server's score is what gets recorded.
    NetReportScoreResult* r = report(900, 0, 0);
    r->scoreCode = c.code;
    f.ReceiveReportScoreMsg(0, r);
    ASSERT_GT(countToEnd(), 0) << c.code;
    EXPECT_EQ(user()->getScoreTopRecord(), c.best ? 900 : 100) << c.code;
    EXPECT_EQ(text(f, 12), c.best ? "900" : "100") << c.code;
    EXPECT_EQ(user()->getMatchScore(), c.contest ? 900 : 50) << c.code;
    EXPECT_EQ(visible(f, 8), c.contest) << c.code;
    EXPECT_FALSE(visible(f, 26)) << "no experience, no level-up line: " << c.code;
  }
}

TEST_F(GameEndTest, ALevelUpRewardShowsItsDiamondsBeforeTheButtons) {
  user()->setDiamondCnt(7);
  ZVGameEnd& f = frame();
  NetReportScoreResult* r = report(1234567, 5, 5, 5);
  // Level code 2 makes the diamond row appear; the count then takes the player from 7 to 12.
  r->levelCode = 2;
  f.ReceiveReportScoreMsg(0, r);
  ASSERT_GT(countToEnd(), 0);
  EXPECT_EQ(scoreShown(), "1,234,567");
  EXPECT_TRUE(visible(f, 18));
  EXPECT_EQ(text(f, 19), "+ 5");
  EXPECT_EQ(user()->getDiamondCnt(), 12);
}

TEST_F(GameEndTest, ASecondVerdictForTheSameRoundCountsNothingAgain) {
  user()->setGoldCnt(0);
  ZVGameEnd& f = frame();
  f.ReceiveReportScoreMsg(0, report(100, 50, 0));
  ASSERT_GT(countToEnd(), 0);
  EXPECT_EQ(user()->getGoldCnt(), 50);
  // This verdict is built on the 50 gold already held, so counting it would end at 100.
  f.ReceiveReportScoreMsg(0, report(100, 50, 0));
  tick(100, [&] { f.updateStatus(kTick); });
  EXPECT_EQ(user()->getGoldCnt(), 50);
}

TEST_F(GameEndTest, TheMenuMayRemoveTheFrameFromInsideEitherWayOut) {
  for (int button : {kToItemPage, kToContestPage}) {
    menu_.calls.clear();
    ZVGameEnd& f = frame();
    f.ReceiveReportScoreMsg(0, report(10, 0, 0));
    ASSERT_GT(countToEnd(), 0);
    // Drops the parent's reference and the test's own, so the frame may lose its last owner while
    // its tap is still being handled.
    menu_.onLeave = [this] {
      frame_->removeFromParent();
      frame_ = nullptr;
    };
    tapOn(f, node(f, button));
    EXPECT_EQ(menu_.calls.size(), 1u) << button;
    EXPECT_EQ(frame_, nullptr);
    menu_.onLeave = nullptr;
  }
  // The list is cleared at each pass, so only the second button's call is left.
  EXPECT_EQ(menu_.calls, std::vector<std::string>{"contest"});
}

}  // namespace
