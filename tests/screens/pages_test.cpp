// The contest page and the apps page on the game's layouts: the ranking rows (medals,
// numbers, cut nicknames, shrunk scores), the ranking throttle, photos fetched once per
// version, and the apps list with its pages, icons and download reports.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/data_manager.h"
#include "data/language_dictionary.h"
#include "engine/label_atlas.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine/texture_cache.h"
#include "screens/menu_frame_fixture.h"
#include "screens/more_games.h"
#include "screens/net_menu.h"
#include "screens/word_format.h"
#include "ui/label.h"
#include "ui/menu_item.h"
#include "ui/menu_item_sprite.h"

namespace {

// Builds the contest page or the apps page alone in a scene, without the main menu, and checks
// what its rows show and which requests it sends. Each test first puts players, apps or user
// values into the data manager or the player record, then creates the page, which reads them while
// it is built. Replies and finished downloads are imitated by calling the page's own methods, and
// sent requests are counted in the offline queue. Two clocks are in play: tick() runs engine
// frames, while seconds() advances only the contest page's updateStatus.
constexpr float kTickSeconds = 0.025f;

class PagesTest : public MenuFrameTest {
 protected:
  // Data the page should show from the start has to be set before this call. The frame run at the
  // end lets the page settle before a test looks at its cells.
  ZVNetMenu& contest() {
    contest_ = engine::makeRef<ZVNetMenu>();
    EXPECT_TRUE(contest_->initWithDataMgr(data_.get(), &status_));
    scene().addChild(contest_.get());
    tick(1);
    return *contest_;
  }
  ZVMoreGames& apps() {
    apps_ = engine::makeRef<ZVMoreGames>();
    EXPECT_TRUE(apps_->initWithDataMgr(data_.get(), &status_));
    scene().addChild(apps_.get());
    tick(1);
    return *apps_;
  }
  // The players passed in are copied to the heap and deleted again right after the hand-over, so
  // this relies on the data manager keeping copies of its own.
  void setRanking(const std::vector<NetUserInfo>& players) {
    std::vector<NetUserInfo*> list;
    for (const NetUserInfo& p : players) list.push_back(new NetUserInfo(p));
    data_->SetTopUserList(list);
    for (NetUserInfo* p : list) delete p;
  }
  static NetUserInfo player(int ranking, long long account, long long score,
                            const std::string& nickname, const std::string& photo = "") {
    NetUserInfo p;
    p.ranking = ranking;
    p.accountId = account;
    p.score = score;
    p.nickname = nickname;
    p.headImageAddress = photo;
    // A player without a photo address gets version 0, one with an address version 1.
    p.headImageVersion = photo.empty() ? 0 : 1;
    return p;
  }
  // Ids start at 100, so the app on row 1 has id 101. A total above count means that the server
  // has more apps to page in.
  void setApps(int count, int total) {
    std::vector<RecommendAppInfo*> list;
    for (int i = 0; i < count; ++i) {
      auto* a = new RecommendAppInfo;
      a->appId = 100 + i;
      a->name = "App " + std::to_string(i);
      a->description = "A fine game";
      a->storeAddress = "http://127.0.0.1:9/app/" + std::to_string(a->appId);
      list.push_back(a);
    }
    data_->AddRecommendAppList(list);
    for (RecommendAppInfo* a : list) delete a;
    data_->setTotalRecomend(total);
  }
  static std::string picture(engine::Node* node) {
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    if (!sprite || !sprite->getTexture()) return "<none>";
    const std::string& name = sprite->getTexture()->getName();
    // Keeps only the file name. For a name without a slash, npos + 1 wraps to 0 and the whole name
    // is returned.
    return name.substr(name.find_last_of('/') + 1);
  }
  // Copies a shipped picture to where a downloaded file of that name would be.
  std::string placeFile(const std::string& picture, const std::string& name) {
    const std::string path = dir_.path() + name;
    std::filesystem::copy_file(std::string(LUMERATH_SOURCE_DIR) + "/assets/" + picture, path,
                               std::filesystem::copy_options::overwrite_existing);
    // The test host is told of the file as well as the disk, so that a lookup through the host
    // finds it.
    host_.addExistingFile(path);
    return path;
  }
  void seconds(ZVNetMenu& page, float total) {
    // Adding 0.5 rounds to the nearest step count, so a float quotient just under a whole number
    // loses no step: 60 s gives 2400 steps of 0.025 s.
    for (int i = 0; i < static_cast<int>(total / kTickSeconds + 0.5f); ++i)
      page.updateStatus(kTickSeconds);
  }

  engine::RefPtr<ZVNetMenu> contest_;
  engine::RefPtr<ZVMoreGames> apps_;
};

TEST_F(PagesTest, TheFirstThreeRowsWearMedalsAndTheFourthShowsItsNumber) {
  setRanking({player(1, 11, 98765, "Ann"), player(2, 12, 5000, "Bob"), player(3, 13, 400, "Cy"),
              player(4, 14, 30, "Dee")});
  ZVNetMenu& page = contest();
  const char* medals[] = {"JinPai.png", "YinPai.png", "TongPai.png"};
  for (int row = 0; row < 4; ++row) {
    ZVTableViewCell* cell = page.getTableView()->GetShowCellByIndex(row);
    ASSERT_NE(cell, nullptr) << row;
    engine::Node* medal = cell->GetChildNodeByTag(2);
    engine::Node* number = cell->GetChildNodeByTag(28);
    ASSERT_TRUE(medal && number);
    // Each row has both nodes and shows exactly one of them: the medal on rows 0 to 2, the number
    // from row 3 on.
    EXPECT_EQ(medal->isVisible(), row < 3) << row;
    EXPECT_EQ(number->isVisible(), row >= 3) << row;
    if (row < 3) {
      EXPECT_EQ(picture(medal), medals[row]);
    }
  }
  EXPECT_EQ(text(page.getTableView()->GetShowCellByIndex(3)->GetChildNodeByTag(28)), "4");
  EXPECT_EQ(text(page.getTableView()->GetShowCellByIndex(0)->GetChildNodeByTag(22)), "Ann");
}

TEST_F(PagesTest, NicknamesAreCutOnlyWhereTheyWouldReachTheScoreAndLongScoresShrink) {
  // The limit counts columns, not bytes, and the two dots come on top of it. Without an argument
  // it is 8, so five Chinese characters (10 columns) are cut to four, while four fit exactly.
  EXPECT_EQ(ZVNetMenu::rankingNickname("abcdefghij", 6), "abcdef..");
  EXPECT_EQ(ZVNetMenu::rankingNickname("abcdefghij"), "abcdefgh..");
  EXPECT_EQ(ZVNetMenu::rankingNickname("abcdefgh"), "abcdefgh");
  EXPECT_EQ(ZVNetMenu::rankingNickname("四个汉字"), "四个汉字");
  EXPECT_EQ(ZVNetMenu::rankingNickname("五个汉字呀"), "五个汉字..");
  setRanking({player(1, 11, 1234567, "Ann"), player(2, 12, 123456789, "Bob")});
  ZVNetMenu& page = contest();
  // The score is drawn by a digit label with tag 12 that shares a parent with the layout's label
  // 25. Label 25 only marks the place and stays hidden, as checked below.
  auto score = [&](int row) {
    ZVTableViewCell* cell = page.getTableView()->GetShowCellByIndex(row);
    engine::Node* place = cell ? cell->GetChildNodeByTag(25) : nullptr;
    return place ? dynamic_cast<engine::LabelAtlas*>(place->getParent()->getChildByTag(12))
                 : nullptr;
  };
  ASSERT_TRUE(score(0) && score(1));
  // A name is cut only where it would run into its score, not at eight columns.
  auto* name =
      dynamic_cast<ZVLabel*>(page.getTableView()->GetShowCellByIndex(1)->GetChildNodeByTag(22));
  ASSERT_NE(name, nullptr);
  const float left = name->convertToWorldSpace({0, 0}).x;
  // A right edge a million points away leaves room for any name, so nothing may be cut.
  ZVNetMenu::showRankingNickname(name, "Bartholomew", 1e6f);
  EXPECT_EQ(name->getString(), "Bartholomew") << "eleven columns when there is room";
  // Twenty letters measure out a real right edge. Forty of them must then be cut to end at or
  // before it, and since the two dots take some of that room, at least 18 characters in all are
  // expected.
  name->setString(std::string(20, 'W'));
  const float right = name->convertToWorldSpace({name->getContentSize().width, 0}).x;
  ZVNetMenu::showRankingNickname(name, std::string(40, 'W'), right);
  const std::string shown = name->getString();
  EXPECT_EQ(shown.substr(shown.size() - 2), "..");
  EXPECT_LE(name->convertToWorldSpace({name->getContentSize().width, 0}).x, right);
  EXPECT_GE(shown.size(), 18u) << "cut at the room it has";
  EXPECT_GT(right, left);
  EXPECT_EQ(score(0)->getString(), "1,234,567");
  EXPECT_EQ(score(1)->getString(), "123,456,789");
  EXPECT_FALSE(page.getTableView()->GetShowCellByIndex(0)->GetChildNodeByTag(25)->isVisible());
  // Nine characters take 8/9 of the full size, eleven 8/11.
  EXPECT_NEAR(score(1)->getScaleX() / score(0)->getScaleX(), (8.0f / 11) / (8.0f / 9), 1e-4);
}

TEST_F(PagesTest, TheRankingIsAskedAtMostEveryTwoMinutesUnlessForced) {
  // Set before the page is built, because the page sends its first requests while it is being
  // created and only a logged-in player is expected to cause them.
  user()->getUserInfo()->accountId = 7;
  const size_t before = requestsSent();
  ZVNetMenu& page = contest();
  EXPECT_EQ(requestsSent(), before + 2) << "a logged-in page asks for the ranking and the rewards";
  seconds(page, 60);
  page.SendGetTopUserList(false);
  EXPECT_EQ(requestsSent(), before + 2) << "60 s later nothing is sent";
  // Together with the 60 s above this makes 121 s, just past the two minutes. The refused call in
  // between must not restart the wait.
  seconds(page, 61);
  page.SendGetTopUserList(false);
  EXPECT_EQ(requestsSent(), before + 3) << "121 s later 2011 goes";
  // Sent straight after the previous request, so only the force flag can let it through.
  page.SendGetTopUserList(true);
  EXPECT_EQ(requestsSent(), before + 4) << "forced";
}

TEST_F(PagesTest, OwnRankingShowsTenThousandPlainAndMoreAbbreviatedAsTheLanguageWritesIt) {
  ZVNetMenu& page = contest();
  // 10000 is the last ranking written in full; 10001 is the first to be shortened, to units of ten
  // thousand in Chinese and of a thousand in English.
  user()->setMatchRanking(10000);
  page.updateMineInfoShow();
  EXPECT_EQ(text(page, 6), "10000");
  user()->setMatchRanking(10001);
  page.updateMineInfoShow();
  EXPECT_EQ(text(page, 6), "1W+");
  GC_ChangeGameLanguage(2);
  page.updateMineInfoShow();
  EXPECT_EQ(text(page, 6), "10K+");
  // Puts the language back after the switch to English. The checks above are EXPECTs, which do not
  // end the test, so this line is reached even if one fails.
  GC_ChangeGameLanguage(1);
}

TEST_F(PagesTest, BeforeTheServerAnswersTheTimeLeftIsTheLastKnownWeeksEnd) {
  host_.setWallClock(1'700'000'000.0);
  // The end lies 2 days, 5 hours and 1 minute after the fixed clock. The odd minute is dropped, so
  // the label reads 2 and 5.
  user()->setContestEndTime(1'700'000'000 + 2 * 86400 + 5 * 3600 + 60);
  ZVNetMenu& page = contest();
  page.updateOneWeekGameTimeCD();
  EXPECT_EQ(text(page, 29), GC_FormatLanguageWord("具体时间", 2, 5));
  // 30 hours are 1 day and 6 hours. The stored end time is still set, so the changed label shows
  // which source takes precedence.
  data_->SetOneWeekTimeCD(3600 * 30);  // the server's answer wins
  page.updateOneWeekGameTimeCD();
  EXPECT_EQ(text(page, 29), GC_FormatLanguageWord("具体时间", 1, 6));
}

TEST_F(PagesTest, TheTimeLeftShowsDaysAndHours) {
  // 90061 s is 86400 + 3600 + 61: one day, one hour and a rest that is not shown.
  data_->SetOneWeekTimeCD(90061);
  ZVNetMenu& page = contest();
  page.updateOneWeekGameTimeCD();
  char expected[64];
  // The dictionary entry is itself a printf format taking two integers, days and then hours.
  std::snprintf(expected, sizeof expected, GC_GetLanguageWord("具体时间").c_str(), 1, 1);
  EXPECT_EQ(text(page, 29), expected);
}

TEST_F(PagesTest, AnotherPlayersPhotoIsFetchedOncePerVersion) {
  const std::string address = "http://127.0.0.1:9/head/21.jpg";
  setRanking({player(1, 21, 900, "Eve", address)});
  ZVNetMenu& page = contest();
  ASSERT_FALSE(data_->getTopUserList().empty());
  EXPECT_TRUE(data_->getTopUserList()[0]->photoRequested) << "its photo was asked for";
  EXPECT_EQ(picture(page.getTableView()->GetShowCellByIndex(0)->GetChildNodeByTag(20)),
            "XiangKuan.png");

  // The download arrives as the menu hands it over.
  const std::string path = placeFile("JinPai.png", "head21.jpg");
  // The account id picks the row. The call also records the player's current version, 1, as
  // fetched, and the refresh below depends on that.
  page.ChangeHeadImg(engine::TextureCache::instance().addImage(path), 21);
  EXPECT_EQ(picture(page.getTableView()->GetShowCellByIndex(0)->GetChildNodeByTag(20)),
            "head21.jpg");
  EXPECT_TRUE(data_->IsCurVerHeadImageExist(21, 1)) << "its version counts as fetched";

  // A refresh brings fresh copies of the same players: the photo is on disk, nothing is asked.
  setRanking({player(1, 21, 950, "Eve", address)});
  // The new copies start with photoRequested unset, so the flag shows whether this reload asked
  // for the photo again.
  page.reloadTableViewCellUI();
  EXPECT_FALSE(data_->getTopUserList()[0]->photoRequested);
  EXPECT_EQ(picture(page.getTableView()->GetShowCellByIndex(0)->GetChildNodeByTag(20)),
            "head21.jpg");

  // A new version is fetched again.
  NetUserInfo changed = player(1, 21, 950, "Eve", address);
  // Version 1 is on record, so 2 counts as missing although the address is the same.
  changed.headImageVersion = 2;
  setRanking({changed});
  page.reloadTableViewCellUI();
  EXPECT_TRUE(data_->getTopUserList()[0]->photoRequested);
}

TEST_F(PagesTest, TheOwnPhotoReplacesThePhotoButtonAtItsSize) {
  user()->getUserInfo()->accountId = 7;
  // The page is not given this version along with the picture; it has to take it from the player's
  // record for the last check to find 7 with version 3.
  user()->getUserInfo()->headImageVersion = 3;
  ZVNetMenu& page = contest();
  auto* button = dynamic_cast<ZVMenuItemSprite*>(node(page, 7));
  ASSERT_NE(button, nullptr);
  // Measured before the swap, since the new picture has a size of its own and must be scaled to
  // the button's.
  const engine::Rect before = page.getContentLayer()->GetNodeAbsShowRect(7);
  const std::string path = placeFile("UI_Panel.png", "head7.jpg");
  page.ChangeHeadImg(engine::TextureCache::instance().addImage(path), 7);
  EXPECT_EQ(picture(button->GetNormalSprite()), "head7.jpg");
  const engine::Rect after = page.getContentLayer()->GetNodeAbsShowRect(7);
  EXPECT_NEAR(after.size.width, before.size.width, 0.5f);
  EXPECT_NEAR(after.size.height, before.size.height, 0.5f);
  EXPECT_TRUE(data_->IsCurVerHeadImageExist(7, 3));
}

TEST_F(PagesTest, ThePhotoAndShareButtonsCallTheHost) {
  ZVNetMenu& page = contest();
  // Drops the host calls made while the page was built, so only those of the two taps are counted.
  host_.clearCalls();
  tapOn(page, node(page, 7));
  tapOn(page, node(page, 56));
  EXPECT_EQ(host_.callsTo("startPhotoPicker").size(), 1u);
  EXPECT_EQ(host_.callsTo("startShare").size(), 1u);
}

TEST_F(PagesTest, TheAppsPageAsksForTheNextAppsAtItsLastRow) {
  setApps(5, 12);
  const size_t before = requestsSent();
  ZVMoreGames& page = apps();
  ZVTableView* table = page.getTableView();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(text(table->GetShowCellByIndex(0)->GetChildNodeByTag(11)), "App 0");
  // Scrolls 30 points at a time until the fifth app has a cell. The limit of 40 steps keeps a
  // table that never gets there from looping forever.
  for (int i = 0; i < 40 && !table->GetShowCellByIndex(4); ++i) table->SetDelOffset({0, 30});
  ASSERT_NE(table->GetShowCellByIndex(4), nullptr);
  const size_t paged = requestsSent();
  EXPECT_EQ(paged, before + 1) << "request 1010 from 5";
  // Moving a little back and forth passes the last row again while the first request is still
  // unanswered.
  table->SetDelOffset({0, 5});
  table->SetDelOffset({0, -5});
  EXPECT_EQ(requestsSent(), paged) << "not again before the reply";
  // Still five of twelve apps, so more are due by the total. The wait ends, but an answer that
  // brought nothing must not trigger another request.
  page.StartToRefreshList();  // the reply brought no apps
  EXPECT_FALSE(page.getPaging().isWaiting());
  EXPECT_EQ(requestsSent(), paged) << "an empty page is not asked for again and again";
}

TEST_F(PagesTest, ADownloadIsReportedOnceThoughTheStorePageOpensEachTime) {
  setApps(2, 2);
  ZVMoreGames& page = apps();
  host_.clearCalls();
  const size_t before = requestsSent();
  // Row 1 is clicked twice. The first click clears the app's fresh flag, and the second finds it
  // cleared: it opens the store page but sends no report.
  page.ZVTableViewClickCellButtonByIdx(page.getTableView(), 1, 13);
  page.ZVTableViewClickCellButtonByIdx(page.getTableView(), 1, 13);
  EXPECT_EQ(requestsSent(), before + 1) << "one 1011";
  EXPECT_FALSE(data_->GetRecommendApplist()[1]->fresh);
  EXPECT_TRUE(data_->GetRecommendApplist()[0]->fresh);
  EXPECT_EQ(host_.callsTo("openUrl").size(), 2u);
}

TEST_F(PagesTest, ADownloadedIconShowsOnItsAppsRow) {
  setApps(2, 2);
  ZVMoreGames& page = apps();
  EXPECT_EQ(picture(page.getTableView()->GetShowCellByIndex(1)->GetChildNodeByTag(10)),
            "UI_AppIcon.png");
  // The icon's file name carries the app id, and the file has to be there before the page is told,
  // since the page looks it up by that id.
  placeFile("JinBi.png", "Icon101.png");
  page.ShowOneAppIcon(101, "http://127.0.0.1:9/icon/101.png");
  EXPECT_EQ(picture(page.getTableView()->GetShowCellByIndex(1)->GetChildNodeByTag(10)),
            "Icon101.png");
  EXPECT_EQ(picture(page.getTableView()->GetShowCellByIndex(0)->GetChildNodeByTag(10)),
            "UI_AppIcon.png");
}

TEST_F(PagesTest, RefreshSaysItIsUnderWayUntilTheListComesOrTheWaitEnds) {
  setApps(2, 2);
  ZVMoreGames& page = apps();
  auto* refresh = dynamic_cast<ZVMenuItem*>(node(page, 52));
  ASSERT_NE(refresh, nullptr);
  const size_t before = requestsSent();
  // The tap includes five engine frames, in which the button's delayed release acts and the
  // request goes out.
  tapOn(page, refresh);
  EXPECT_EQ(requestsSent(), before + 1);
  EXPECT_FALSE(refresh->GetEnable()) << "pressed, and shown as pressed";
  EXPECT_EQ(text(page, 24), GC_GetLanguageWord("刷新中"));
  page.StartToRefreshList();
  EXPECT_TRUE(refresh->GetEnable());
  EXPECT_EQ(text(page, 24), GC_GetLanguageWord("刷新列表按钮"));

  tapOn(page, refresh);  // and a list that never comes
  ASSERT_FALSE(refresh->GetEnable());
  // About 440 engine frames, or 11 s. Nothing here calls the page's updateStatus, so the wait has
  // to run out on engine frames alone.
  tick(static_cast<int>(11 / kTick));
  EXPECT_TRUE(refresh->GetEnable()) << "the wait ends";
}

TEST_F(PagesTest, ALongAppDescriptionTakesTwoLinesAndLosesWholeWordsBeyond) {
  setApps(1, 1);
  // Changed in the stored list before the page is built, so the row is laid out with the long text
  // from the start.
  data_->GetRecommendApplist()[0]->description =
      "Deliver parcels across the solar system, from the hot rocks near the sun out to the icy "
      "moons "
      "of the giant planets, in time for every birthday";
  ZVMoreGames& page = apps();
  auto* line =
      dynamic_cast<ZVLabel*>(page.getTableView()->GetShowCellByIndex(0)->GetChildNodeByTag(12));
  ASSERT_NE(line, nullptr);
  const std::string shown = line->getString();
  ASSERT_GT(shown.size(), 3u);
  EXPECT_EQ(shown.substr(shown.size() - 3), "...");
  const std::string kept = shown.substr(0, shown.size() - 3);
  const std::string& whole = data_->GetRecommendApplist()[0]->description;
  // What is left before the dots must be an unchanged beginning of the description, and the
  // character right after it a space, which proves that no word was split.
  EXPECT_EQ(whole.compare(0, kept.size(), kept), 0);
  EXPECT_EQ(whole[kept.size()], ' ') << "cut between words: '" << shown << "'";
  // Two and a half times the font size leaves room for two lines with their spacing but not for a
  // third.
  EXPECT_LE(line->getContentSize().height, line->getFontSize() * 2.5f) << "two lines at most";
}

}  // namespace
