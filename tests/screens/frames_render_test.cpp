// Draws the menu's pages and pop-ups with the offscreen software device at the three
// phone and tablet sizes in both languages, over the menu's background, and checks that the
// frames really draw. To look at the pictures:
//   LUMERATH_FRAME_SHOTS=/tmp/frames build/tests/screens/screens_render_test

#include "logic/loading_mgr.h"
#include "screens/game_end.h"
#include "screens/more_games.h"
#include "screens/net_menu.h"
#include "screens/pop_msg_info.h"
#include "screens/pop_setting.h"
#include "screens/render_fixture.h"
#include "screens/select_goods.h"

namespace {

using FramesRenderTest = ScreenRenderTest;

// Shows two pages in turn over one baseline picture. Each shot is judged by how far it differs
// from an earlier one, so the order of shots and page removals matters.
TEST_P(FramesRenderTest, TheItemPageAndTheResultsDrawOverTheMenuBackground) {
  frames(1);
  // Has to be taken before any page is added, because later shots are compared with the bare menu.
  const engine::Image background = shot("background");

  user()->setLevel(6);
  user()->setGoldCnt(2000);
  user()->setDiamondCnt(20);
  user()->setRedHeartCnt(2);
  user()->setRedHeartCountdown(120);
  auto page = engine::makeRef<ZVSelectGoods>();
  ASSERT_TRUE(page->initWithDataMgr(data_.get(), &status_));
  scene_->addChild(page.get(), 1);
  page->ZVTableViewClickCellButtonByIdx(page->getTableView(), 0, 16);  // the quick hint
  frames(2, [&] { page->updateHeartShow(); });
  const engine::Image items = shot("select-goods");
  EXPECT_GT(difference(items, background), 8.0) << "the page draws over the background";
  page->ReceiveBuyItemsMsg(0);
  frames(24);  // the heart is half-way to the start button
  const engine::Image flying = shot("select-goods-heart");
  // The shot has to fall within the flight, or there would be no moving heart to find. It covers a
  // small part of the picture, hence the limit of 0.05 where a whole page needs 8.0.
  EXPECT_GT(difference(flying, items), 0.05) << "the heart flies";
  // Left in the scene, the page would lie under the results and could carry their comparison with
  // the background on its own.
  page->removeFromParent();

  user()->setScoreTopRecord(23456);
  user()->setExp(10);
  data_->getGamePlayData()->score = 34567;
  auto results = engine::makeRef<ZVGameEnd>();
  ASSERT_TRUE(results->initWithDataMgr(data_.get(), &status_));
  scene_->addChild(results.get(), 1);
  frames(2);
  const engine::Image waiting = shot("game-end-waiting");
  EXPECT_GT(difference(waiting, background), 8.0);

  // The figures agree with the record set above: 2000 gold plus 120 gained is 2120, and 34567
  // beats the best score of 23456. Score code 3 marks both the best and the contest score, and
  // level code 2 brings up the diamond row, so one shot covers them all.
  auto* report = new NetReportScoreResult;
  report->score = 34567;
  report->scoreCode = 3;
  report->levelCode = 2;
  report->goldGained = 120;
  report->gold = 2120;
  report->experienceGained = 300;
  report->diamondsGained = 5;
  // The reply ends the loading overlay the report started, as the logic manager does.
  ZVLoadingMgr::shareLdMgr()->ForceStopLoading();
  results->ReceiveReportScoreMsg(0, report);
  // updateStatus drives the count, and 120 frames have to be enough for it to finish, which is
  // checked below.
  frames(120, [&] { results->updateStatus(kRenderTick); });
  const engine::Image counted = shot("game-end-counted");
  EXPECT_GT(difference(counted, waiting), 1.0) << "the count, the mascot and the badges show";
  EXPECT_TRUE(results->countUp().finished());
  // A picture that differs enough can still lack a part, so a diagnostic containing "cannot" fails
  // the test as well.
  for (const std::string& line : diagnostics_) {
    EXPECT_EQ(line.find("cannot"), std::string::npos) << line;
  }
}

TEST_P(FramesRenderTest, TheSettingsTheHelpAndTheInboxDrawOverTheMenuBackground) {
  frames(1);
  const engine::Image background = shot("background");
  user()->setGameVoice(0.6f);
  auto settings = engine::makeRef<ZVPopSetting>();
  ASSERT_TRUE(settings->initWithDataMgr(data_.get()));
  scene_->addChild(settings.get(), 1);
  frames(2);
  EXPECT_GT(difference(shot("settings"), background), 8.0);
  settings->removeFromParent();

  auto help = engine::makeRef<ZVPopMsgInfo>();
  // The flag selects the content of this one class: false gives the help, true the inbox.
  ASSERT_TRUE(help->initWithData(data_.get(), false));
  scene_->addChild(help.get(), 1);
  frames(2);
  const engine::Image helpShot = shot("help");
  EXPECT_GT(difference(helpShot, background), 8.0);
  help->removeFromParent();

  auto empty = engine::makeRef<ZVPopMsgInfo>();
  ASSERT_TRUE(empty->initWithData(data_.get(), true));
  // No mail has been added by this test yet, so the finished request leaves the inbox with its
  // empty state to draw.
  empty->ReceiveGetEmailEnd(0);
  scene_->addChild(empty.get(), 1);
  frames(2);
  EXPECT_GT(difference(shot("inbox-empty"), background), 8.0);
  empty->removeFromParent();

  std::vector<AwardEmailInfo*> mails = {
      new AwardEmailInfo{1, 50, 1, "2026-12-21"}, new AwardEmailInfo{1, 30, 2, "2026-12-14"},
      new AwardEmailInfo{0, 12000, 10, "2026-12-07"}, new AwardEmailInfo{1, 5, 0, "2026-12-01"}};
  data_->AddAwardEmailInfos(mails);
  // The test owns these entries and frees them before the inbox is built, so the page has to draw
  // from what data_ holds by itself.
  for (AwardEmailInfo* mail : mails) delete mail;
  data_->setTotalAwardCount(4);
  auto inbox = engine::makeRef<ZVPopMsgInfo>();
  ASSERT_TRUE(inbox->initWithData(data_.get(), true));
  scene_->addChild(inbox.get(), 1);
  frames(2);
  // Help and inbox come from the same class, so a difference from the background alone would not
  // show which of them was drawn.
  EXPECT_GT(difference(shot("inbox"), helpShot), 1.0) << "the mails, not the help";
  for (const std::string& line : diagnostics_) {
    EXPECT_EQ(line.find("cannot"), std::string::npos) << line;
  }
}

TEST_P(FramesRenderTest, TheContestAndAppsPagesDrawTheirListsOverTheMenuBackground) {
  frames(1);
  const engine::Image background = shot("background");
  user()->setUserNick("Quentor");
  user()->setMatchRanking(4);
  user()->setMatchScore(12345);
  data_->SetOneWeekTimeCD(90061);
  std::vector<NetTopReward*> rewards = {new NetTopReward{1, 50}, new NetTopReward{2, 30},
                                        new NetTopReward{3, 20}};
  data_->SetNetTopReward(rewards);
  for (NetTopReward* r : rewards) delete r;
  // The fourth entry repeats the player's own record set above: index 3 gives ranking 4 with
  // Quentor and 12345. The other names bring short, long and Chinese text into the rows.
  const char* names[] = {"Ann", "五个汉字呀", "Bartholomew", "Quentor", "Cy"};
  const long long scores[] = {123456789, 98765, 5000, 12345, 40};
  std::vector<NetUserInfo*> players;
  for (int i = 0; i < 5; ++i) {
    auto* p = new NetUserInfo;
    p->ranking = i + 1;
    p->accountId = 100 + i;
    p->score = scores[i];
    p->nickname = names[i];
    players.push_back(p);
  }
  data_->SetTopUserList(players);
  for (NetUserInfo* p : players) delete p;
  auto contest = engine::makeRef<ZVNetMenu>();
  ASSERT_TRUE(contest->initWithDataMgr(data_.get(), &status_));
  scene_->addChild(contest.get(), 1);
  frames(2, [&] { contest->updateHeartShow(); });
  EXPECT_GT(difference(shot("contest"), background), 8.0);
  contest->removeFromParent();

  std::vector<RecommendAppInfo*> apps;
  const char* appNames[] = {"Gem Rush", "钻石消消乐", "Star Garden"};
  const char* descriptions[] = {"Match three, clear the board", "经典三消，轻松上手",
                                "Grow a garden of stars in short daily rounds"};
  for (int i = 0; i < 3; ++i) {
    auto* a = new RecommendAppInfo;
    a->appId = 200 + i;
    a->name = appNames[i];
    a->description = descriptions[i];
    apps.push_back(a);
  }
  data_->AddRecommendAppList(apps);
  for (RecommendAppInfo* a : apps) delete a;
  data_->setTotalRecomend(3);
  auto more = engine::makeRef<ZVMoreGames>();
  ASSERT_TRUE(more->initWithDataMgr(data_.get(), &status_));
  scene_->addChild(more.get(), 1);
  frames(2);
  EXPECT_GT(difference(shot("apps"), background), 8.0);
  for (const std::string& line : diagnostics_) {
    EXPECT_EQ(line.find("cannot"), std::string::npos) << line;
  }
}

// Runs each test above once for every parameter from allScreens(), so the limits have to hold at
// each size and language.
INSTANTIATE_TEST_SUITE_P(PhonesAndTablets, FramesRenderTest, allScreens(), screenTestName);

}  // namespace
