// Every text a screen shows, measured with the real fonts at the three phone and tablet sizes
// in both languages: none is drawn below 8 points (of the 320-point-wide phone layout, the
// same on every screen), none of the English screens shows a Chinese character, and the texts
// that have a frame to keep to stay inside it. To look at the pictures:
//   LUMERATH_FRAME_SHOTS=/tmp/texts build/tests/screens/screens_render_test
//   --gtest_filter='*Readable*'

#include <string>
#include <vector>

#include "data/language_dictionary.h"
#include "engine/director.h"
#include "logic/loading_mgr.h"
#include "screens/game_end.h"
#include "screens/more_games.h"
#include "screens/net_menu.h"
#include "screens/pop_buy.h"
#include "screens/pop_msg_info.h"
#include "screens/pop_setting.h"
#include "screens/render_fixture.h"
#include "screens/select_goods.h"
#include "ui/label.h"

namespace {

constexpr float kSmallestPoints = 8.0f;
constexpr float kPhoneWidth = 320;  // the layouts' own units

// Only two opposite corners are converted, so the result is the node's box only while neither it
// nor its parents are rotated or mirrored.
engine::Rect worldRect(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  const engine::Vec2 low = node->convertToWorldSpace({0, 0});
  const engine::Vec2 high = node->convertToWorldSpace({size.width, size.height});
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// A hidden parent hides everything below it, so the walk goes up to the root. A null node counts
// as shown, so callers must check for null first.
bool shownOnScreen(const engine::Node* node) {
  for (; node; node = node->getParent()) {
    if (!node->isVisible()) return false;
  }
  return true;
}

// True when the UTF-8 text holds a CJK ideograph or full-width punctuation.
bool hasChinese(const std::string& text) {
  // Each pass decodes one character and moves past all its bytes. For 六 the bytes are E5 85 AD: E5
  // gives 5, 85 makes it 0x145 and AD makes it 0x516D, which lies in the first range below.
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      ++i;
      continue;
    }
    const int length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
    unsigned int code = byte & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
    // The size check keeps a character cut off at the end of the text from reading past it.
    for (int k = 1; k < length && i + k < text.size(); ++k)
      code = (code << 6) | (text[i + k] & 0x3F);
    if ((code >= 0x3000 && code <= 0x9FFF) || (code >= 0xFF00 && code <= 0xFFEF)) return true;
    i += length;
  }
  return false;
}

struct ShownText {
  // Borrowed, not owned: it is valid only while the frame holding the label lives, whereas the
  // text is a copy.
  const ZVLabel* label;
  std::string text;
  float points;  // the drawn size in phone layout points
};

// The shown labels below `root` (their shadows are the same text and are not listed).
void collect(const engine::Node* root, std::vector<ShownText>& out) {
  // Stops at the first hidden node, so its whole subtree is skipped.
  if (!root->isVisible()) return;
  if (const auto* label = dynamic_cast<const ZVLabel*>(root)) {
    // The walk down from `root` says nothing about the parents above `root`, so shownOnScreen()
    // checks those too.
    if (!label->getString().empty() && shownOnScreen(label) && label->getOpacity() > 0) {
      const engine::Vec2 a = label->convertToWorldSpace({0, 0});
      const engine::Vec2 b = label->convertToWorldSpace({0, 1});
      // The two points lie one label unit apart, so their world distance is the product of the
      // scales of the label and all its parents.
      const float worldScale = b.y - a.y;
      const float winWidth = engine::Director::instance().getWinSize().width;
      // In a window 640 units wide, a font size of 20 at scale 1 gives 20 * 320 / 640 = 10 points.
      // Dividing by the window's width makes one limit fit every screen.
      out.push_back(
          {label, label->getString(), label->getFontSize() * worldScale * kPhoneWidth / winWidth});
    }
    return;
  }
  for (const auto& child : root->getChildren()) collect(child.get(), out);
}

class ReadableTextsRenderTest : public ScreenRenderTest {
 protected:
  bool english() const { return GetParam().language == 2; }
  // Every shown text of `root`: big enough, and in the screen's language.
  std::vector<ShownText> expectReadable(const engine::Node* root, const std::string& where) {
    std::vector<ShownText> texts;
    collect(root, texts);
    // Without this, a page that shows no text would pass the loop below unchecked.
    EXPECT_FALSE(texts.empty()) << where;
    for (const ShownText& t : texts) {
      // The small allowance absorbs rounding in the scale arithmetic, so 7.96 points still pass.
      EXPECT_GE(t.points, kSmallestPoints - 0.05f) << where << ": '" << t.text << "'";
      if (english()) {
        EXPECT_FALSE(hasChinese(t.text)) << where << ": '" << t.text << "'";
      }
    }
    return texts;
  }
  // The shown label `tag` of `frame` lies inside the node `boxTag`.
  void expectInside(ZVDialogFrameBase& frame, int tag, int boxTag, const std::string& where) {
    engine::Node* label = frame.getContentLayer()->GetNodeByTag(tag);
    engine::Node* box = frame.getContentLayer()->GetNodeByTag(boxTag);
    // A failed ASSERT leaves only this helper and the calling test goes on, so callers that need
    // the label afterwards check it again.
    ASSERT_TRUE(label && box) << where;
    EXPECT_TRUE(shownOnScreen(label)) << where;
    const engine::Rect text = worldRect(label);
    const engine::Rect edges = worldRect(box);
    EXPECT_GE(text.minX(), edges.minX()) << where;
    EXPECT_LE(text.maxX(), edges.maxX()) << where;
    EXPECT_GE(text.minY(), edges.minY()) << where;
    EXPECT_LE(text.maxY(), edges.maxY()) << where;
  }
  // Puts the frame above the menu, which is at order 0, and runs two frames so that a following
  // shot() has it in the picture. The reference returned stays valid until closeAll(), because
  // `shown_` holds the frame.
  template <typename Frame>
  Frame& show(engine::RefPtr<Frame> frame) {
    scene_->addChild(frame.get(), 1);
    frames(2);
    shown_.push_back(frame);
    return *frame;
  }
  // Needed between two pages of one test, or the earlier one would stay in the scene with the
  // next.
  void closeAll() {
    for (auto& frame : shown_) frame->removeFromParent();
    shown_.clear();
  }

  std::vector<engine::RefPtr<engine::Node>> shown_;
};

TEST_P(ReadableTextsRenderTest, TheSettingsAndTheHelp) {
  auto settings = engine::makeRef<ZVPopSetting>();
  ASSERT_TRUE(settings->initWithDataMgr(data_.get()));
  settings->setCanDownloadNewVersionCode(true);
  show(settings);
  shot("readable-settings");
  expectReadable(settings.get(), "settings");
  expectInside(*settings, 16, 13, "check for updates on its button");
  closeAll();

  auto help = engine::makeRef<ZVPopMsgInfo>();
  ASSERT_TRUE(help->initWithData(data_.get(), false));
  show(help);
  shot("readable-help");
  const std::vector<ShownText> lines = expectReadable(help.get(), "help");
  // Zero means no line has been measured yet; the first line then sets the size the other four
  // must match.
  float helpSize = 0;
  for (int tag = 20; tag < 25; ++tag) {
    expectInside(*help, tag, 1, "help line " + std::to_string(tag));
    auto* line = dynamic_cast<ZVLabel*>(help->getContentLayer()->GetNodeByTag(tag));
    ASSERT_NE(line, nullptr);
    if (helpSize == 0) helpSize = line->getFontSize();
    EXPECT_EQ(line->getFontSize(), helpSize)
        << "every help line at one size: '" << line->getString() << "'";
  }
}

TEST_P(ReadableTextsRenderTest, TheItemPageWithEveryItemOpen) {
  // Level and gold are set before the page is built from the data.
  user()->setLevel(30);
  user()->setGoldCnt(5000);
  auto page = engine::makeRef<ZVSelectGoods>();
  ASSERT_TRUE(page->initWithDataMgr(data_.get(), &status_));
  page->ZVTableViewClickCellButtonByIdx(page->getTableView(), 0, 18);  // a description shows
  show(page);
  shot("readable-items");
  expectReadable(page.get(), "item page, first row");
  // Scrolls by the full height of the view, so the next screenful replaces the first. The frames
  // after it draw the new position before the picture is taken.
  page->getTableView()->SetDelOffset({0, page->getTableView()->getViewRect().size.height});
  frames(2);
  shot("readable-items-second-row");
  expectReadable(page.get(), "item page, second row");
}

TEST_P(ReadableTextsRenderTest, TheResultsOfALevelUp) {
  user()->setLevel(3);
  user()->setExp(10);
  data_->getGamePlayData()->score = 34567;
  auto results = engine::makeRef<ZVGameEnd>();
  ASSERT_TRUE(results->initWithDataMgr(data_.get(), &status_));
  show(results);
  auto* report = new NetReportScoreResult;
  report->score = 34567;
  report->scoreCode = 3;
  report->levelCode = 2;
  report->goldGained = 120;
  report->gold = 2120;
  report->experienceGained = 300;
  report->diamondsGained = 5;
  ZVLoadingMgr::shareLdMgr()->ForceStopLoading();
  results->ReceiveReportScoreMsg(0, report);
  // 160 ticks of 0.025 s give the page 4 seconds. The test calls updateStatus() itself before each
  // frame, and the check below makes sure the texts are measured at their final values, not in the
  // middle of the count.
  frames(160, [&] { results->updateStatus(kRenderTick); });
  shot("readable-results");
  ASSERT_TRUE(results->countUp().finished());
  expectReadable(results.get(), "results");
  expectInside(*results, 26, 0, "the level-up line on the panel");
}

TEST_P(ReadableTextsRenderTest, TheContestPageEmptyAndFull) {
  user()->setUserNick("Quentor");
  data_->SetOneWeekTimeCD(90061);
  auto empty = engine::makeRef<ZVNetMenu>();
  ASSERT_TRUE(empty->initWithDataMgr(data_.get(), &status_));
  show(empty);
  empty->reloadTableViewCellUI();  // the server's answer: nobody has a score yet
  frames(1);
  shot("readable-contest-empty");
  const std::vector<ShownText> texts = expectReadable(empty.get(), "empty contest");
  // The word is looked up in the screen's language, so the same search serves both; the match must
  // be exact.
  bool saysEmpty = false;
  for (const ShownText& t : texts)
    saysEmpty = saysEmpty || t.text == GC_GetLanguageWord("暂无成绩");
  EXPECT_TRUE(saysEmpty) << "an empty ranking says so";
  expectInside(*empty, 41, 1, "the no-scores line inside the list");
  closeAll();

  // Six Chinese characters take twelve columns, as many as a registered name may have.
  const char* names[] = {"Bartholomew", "Ann", "Christabella", "Quentor",
                         english() ? "Cy" : "六个汉字名字"};
  std::vector<NetUserInfo*> players;
  // Scores fall as the rank number rises: 98765, 49382, 32921, 24691 and 19753. The fourth name is
  // the user's own nickname set above.
  for (int i = 0; i < 5; ++i) {
    auto* p = new NetUserInfo;
    p->ranking = i + 1;
    p->accountId = 100 + i;
    p->score = 98765 / (i + 1);  // a long score takes room from the names: see PagesTest
    // The fifth name is Chinese only on Chinese screens, since expectReadable() would reject it on
    // an English one.
    p->nickname = names[i];
    players.push_back(p);
  }
  data_->SetTopUserList(players);
  // The players are freed before the page is built, so nothing after this may use these pointers.
  for (NetUserInfo* p : players) delete p;
  auto full = engine::makeRef<ZVNetMenu>();
  ASSERT_TRUE(full->initWithDataMgr(data_.get(), &status_));
  show(full);
  shot("readable-contest");
  const std::vector<ShownText> rows = expectReadable(full.get(), "contest");
  for (const char* name : names) {
    bool whole = false;
    // Exact equality is the point: a name shortened to fit its column would not match.
    for (const ShownText& t : rows) whole = whole || t.text == name;
    EXPECT_TRUE(whole) << "'" << name << "' has the room to show whole";
  }
}

TEST_P(ReadableTextsRenderTest, TheShopFaces) {
  for (int face : {15, 16, 17, 18}) {
    // The face is set before the shop is built with the shared status, and closeAll() ends each
    // round so that one shop at a time is in the scene.
    status_.detailStatus = face;
    auto shop = engine::makeRef<ZVPopBuy>();
    ASSERT_TRUE(shop->initWithDataMgr(data_.get(), &status_));
    show(shop);
    expectReadable(shop.get(), "shop face " + std::to_string(face));
    closeAll();
  }
}

TEST_P(ReadableTextsRenderTest, TheAppsPageWithLongDescriptions) {
  std::vector<RecommendAppInfo*> apps;
  const char* inEnglish[] = {"Comet Courier",
                             "Deliver parcels across the solar system, from the hot rocks near the "
                             "sun out to the icy moons of the giant planets"};
  const char* inChinese[] = {
      "彗星快递",
      "把包裹送遍整个太阳系，从靠近太阳的炽热岩石到巨行星的冰冷卫星，每一份都要准时送达"};
  // The text follows the screen's language, because Chinese text would fail the English run.
  const char** texts = english() ? inEnglish : inChinese;
  for (int i = 0; i < 3; ++i) {
    auto* a = new RecommendAppInfo;
    a->appId = 200 + i;
    a->name = texts[0];
    a->description = texts[1];
    apps.push_back(a);
  }
  data_->AddRecommendAppList(apps);
  for (RecommendAppInfo* a : apps) delete a;
  // Kept equal to the number of apps added above.
  data_->setTotalRecomend(3);
  auto page = engine::makeRef<ZVMoreGames>();
  ASSERT_TRUE(page->initWithDataMgr(data_.get(), &status_));
  show(page);
  shot("readable-apps");
  expectReadable(page.get(), "apps");
}

// Runs each test six times, for three sizes in two languages. The name function turns '-' into
// '_', as in 640x960_en, because test names may not hold a dash.
INSTANTIATE_TEST_SUITE_P(PhonesAndTablets, ReadableTextsRenderTest, allScreens(), screenTestName);

}  // namespace
