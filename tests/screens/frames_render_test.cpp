// Draws the item page and the round results with the offscreen software device at the three
// phone and tablet sizes in both languages, over the menu's background, and checks that the
// frames really draw. To look at the pictures:
//   LUMERATH_FRAME_SHOTS=/tmp/frames build/tests/screens/screens_render_test

#include "logic/loading_mgr.h"
#include "screens/game_end.h"
#include "screens/render_fixture.h"
#include "screens/select_goods.h"

namespace {

using FramesRenderTest = ScreenRenderTest;

TEST_P(FramesRenderTest, TheItemPageAndTheResultsDrawOverTheMenuBackground) {
  frames(1);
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
  EXPECT_GT(difference(flying, items), 0.05) << "the heart flies";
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
  frames(120, [&] { results->updateStatus(kRenderTick); });
  const engine::Image counted = shot("game-end-counted");
  EXPECT_GT(difference(counted, waiting), 1.0) << "the count, the mascot and the badges show";
  EXPECT_TRUE(results->countUp().finished());
  for (const std::string& line : diagnostics_) {
    EXPECT_EQ(line.find("cannot"), std::string::npos) << line;
  }
}

INSTANTIATE_TEST_SUITE_P(PhonesAndTablets, FramesRenderTest, allScreens(), screenTestName);

}  // namespace
