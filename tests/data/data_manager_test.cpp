/*
 * Drives DataManager through start-up, layouts, shop, round set-up, photo versions, server lists
 * and the per-frame tick, with a test host, sound hooks and fixture layouts around it. Much of the
 * state lies outside the manager: the player in the shared DataLocalUser, the words in the global
 * g_dicLanguageInfo, the files in a temporary folder. The fixture therefore clears the shared
 * parts around each test. The manager is built at the first manager() call, so what start-up reads
 * has to be set before that call, and what start-up would change has to be set after it.
 */
#include "data/data_manager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/data_sound_hooks.h"
#include "data/language_dictionary.h"
#include "data/local_user.h"
#include "data/resource_file.h"
#include "data/temp_dir.h"
#include "data/version_check.h"
#include "platform/testing/test_host_services.h"
#include "ui/layout/layout_files.h"
#include "ui/layout/ui_file_data_root.h"

namespace {

class DataManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    // A user left by an earlier test would bring its hearts, gold and selected items into this
    // one.
    DataLocalUser::purgeSharedUserData();
    host_.setWritableDirectory(dir_.directory());
    host_.setSystemLanguage(1);
    setDataSoundHooks({nullptr, [this](float v) { volumes_.push_back(v); }});
    // Two small fixture layouts stand in for the game's; the other eight are missing.
    ui::setLayoutPathResolver(
        [](const std::string& name) { return LUMERATH_SOURCE_DIR "/tests/data/fixtures/" + name; });
    ui::setLayoutDiagnosticSink(
        [this](const std::string& line) { layoutProblems_.push_back(line); });
  }
  void TearDown() override {
    // The manager goes first, while the user record and the hooks it works with still stand. The
    // hooks and the layout sink must be emptied too: their lambdas hold this fixture's address,
    // which is gone after the test.
    manager_.reset();
    DataLocalUser::purgeSharedUserData();
    setDataSoundHooks({});
    g_dicLanguageInfo.clear();
    ui::setLayoutPathResolver({});
    ui::setLayoutDiagnosticSink({});
  }

  DataManager& manager() {
    // Built late so that a test can choose the system language or alter the user first. After
    // manager_.reset() the next call builds a new manager over the same folder, which is how a
    // restart is played.
    if (!manager_) manager_ = std::make_unique<DataManager>();
    return *manager_;
  }
  DataLocalUser* user() { return DataLocalUser::sharedUserData(); }
  // Creates the photo file of `id` and tells the host it exists.
  void makePhoto(long long id) {
    std::string path = dir_.file("head" + std::to_string(id) + ".jpg");
    dir_.write("head" + std::to_string(id) + ".jpg", {0xFF, 0xD8});
    host_.addExistingFile(path);
  }

  TempDir dir_;
  platform::TestHostServices host_;
  std::unique_ptr<DataManager> manager_;
  // Volumes in the order the sound hook received them.
  std::vector<float> volumes_;
  std::vector<std::string> layoutProblems_;
};

TEST_F(DataManagerTest, StartUpLoadsTheRecordLanguageGoodsAndOffers) {
  user()->setRedHeartCnt(1);  // never saved: catch-up fills up
  user()->setGameVoice(0.4f);
  DataManager& m = manager();
  EXPECT_EQ(user()->getRedHeartCnt(), 5);
  // The whole vector is compared, so start-up must pass the saved volume on exactly once.
  EXPECT_EQ(volumes_, std::vector<float>{0.4f});
  EXPECT_EQ(user()->getLanType(), 1);
  ASSERT_EQ(m.getAllGameGoods().size(), 6u);
  GameGoods* bomb = m.getGameGoods(GoodsTypeMagicBomb);
  ASSERT_NE(bomb, nullptr);
  EXPECT_EQ(bomb->name, "魔法炸弹");
  EXPECT_FALSE(bomb->description.empty());
  const GameGoods* square = m.getGameGoods(GoodsTypeCrystalSquare);
  EXPECT_EQ(square->unlockLevel, 8);
  EXPECT_EQ(square->currency, BuyGoodsTypeDiamond);
  EXPECT_EQ(square->price, 4);
  // The cast makes a type number that no item has; the lookup must answer null for it.
  EXPECT_EQ(m.getGameGoods(static_cast<GoodsType>(6)), nullptr);

  const auto& offers = m.GetIapItemInfos();
  ASSERT_EQ(offers.size(), 6u);
  EXPECT_EQ(offers[5]->offerId, 6);
  EXPECT_EQ(offers[5]->diamonds, 1850);
  EXPECT_FLOAT_EQ(offers[5]->price, 100.0f);
  EXPECT_EQ(m.GetOneWeekTimeCD(), 0.0f);
  EXPECT_FALSE(m.GetSendNewWeekReward());
}

TEST_F(DataManagerTest, LayoutRootsAreReadOnceAndShared) {
  host_.setSystemLanguage(2);
  DataManager& m = manager();
  ZVUIFileDataRoot* end = m.getGameEndDataRoot();
  ASSERT_NE(end, nullptr);
  EXPECT_TRUE(end->IsLoaded());
  // 16 is the 11 letters of the name plus a five-character extension, so the path must end there
  // whatever folder precedes it.
  EXPECT_EQ(end->GetFileName().find("YouXiJieShu"), end->GetFileName().size() - 16);
  // Language 2 swaps image 6 of this layout for its English picture. Image 5 stays as it is, and
  // so does image 6 of the goods layout below, so the swap depends on both the layout and the
  // index.
  EXPECT_STREQ(end->GetImage(6), "XinJiLu_EN.png");
  EXPECT_STREQ(end->GetImage(5), "image5.png");
  EXPECT_TRUE(m.getSelGoodsDataRoot()->IsLoaded());
  EXPECT_STREQ(m.getSelGoodsDataRoot()->GetImage(6), "placeholder.png");

  // Missing files give empty roots and are reported.
  ZVUIFileDataRoot* roots[] = {m.getSettingDataRoot(), m.getHelpDataRoot(),
                               m.getNetMenuDataRoot(), m.getMoreGameDataRoot(),
                               m.getBuyDataRoot(),     m.getGamePlayDataRoot(),
                               m.getAddNickDataRoot(), m.getUserInfoDataRoot()};
  for (ZVUIFileDataRoot* root : roots) {
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->IsLoaded());
  }
  EXPECT_GE(layoutProblems_.size(), 8u);

  // A screen still showing a root keeps it alive after the manager is gone.
  end->RetainOnce();
  // One count is the manager's and one is the test's. Resetting the manager takes its own away,
  // and the ReleaseOnce at the end gives back the last, after which the pointer must not be used.
  EXPECT_EQ(end->GetRetainCount(), 2);
  manager_.reset();
  EXPECT_EQ(end->GetRetainCount(), 1);
  EXPECT_STREQ(end->GetImage(6), "XinJiLu_EN.png");
  end->ReleaseOnce();
}

TEST_F(DataManagerTest, GoodsTakeTheirNamesFromTheCurrentLanguage) {
  host_.setSystemLanguage(2);
  EXPECT_EQ(manager().getGameGoods(GoodsTypeMagneticBlackHole)->name, "Magnetic Black Hole");

  // Without language files the goods fall back to built-in texts, which count from 1: the bomb is
  // item 1, the crystal square item 6. The resource folder is put back before the reload, so the
  // reload must work from the dictionary in memory.
  setResourceDirectory(dir_.directory());  // no language files here
  testing::internal::CaptureStdout();
  GC_ChangeGameLanguage(1);
  testing::internal::GetCapturedStdout();
  setResourceDirectory("assets/");
  manager().loadAllGameGoods();
  EXPECT_EQ(manager().getGameGoods(GoodsTypeMagicBomb)->name, "道具1(还没有处理)");
  EXPECT_EQ(manager().getGameGoods(GoodsTypeCrystalSquare)->description,
            "道具6作用说明(还没有处理)");
}

TEST_F(DataManagerTest, CanUseComparesEachCurrency) {
  // Start-up fills the hearts to 5, so the manager must exist before the test sets them to 1.
  manager();
  user()->setGoldCnt(100);
  user()->setDiamondCnt(3);
  user()->setRedHeartCnt(1);
  struct Case {
    BuyGoodsType currency;
    long long amount;
    int result;
  };
  // An amount equal to the balance is still affordable. A shortage has its own code for each
  // currency: -1 gold, -2 diamonds, -3 hearts.
  const Case cases[] = {{BuyGoodsTypeGold, 100, 0},  {BuyGoodsTypeGold, 101, -1},
                        {BuyGoodsTypeDiamond, 3, 0}, {BuyGoodsTypeDiamond, 4, -2},
                        {BuyGoodsTypeHeart, 1, 0},   {BuyGoodsTypeHeart, 2, -3},
                        {BuyGoodsTypeGold, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(manager().canUse(c.currency, c.amount), c.result) << c.currency << " " << c.amount;
  }
  user()->setGoldCnt(99);
  EXPECT_EQ(manager().canUse(BuyGoodsTypeGold, 100), -1);
}

TEST_F(DataManagerTest, BuyingAndReturningItemsMovesTheirPrice) {
  DataManager& m = manager();
  user()->setGoldCnt(1000);
  user()->setDiamondCnt(10);
  // The same item may be selected twice and is paid for twice: two hints at 150 gold and one
  // spread at 2 diamonds leave 700 gold and 8 diamonds.
  m.subGoldDiamondAddCost(m.getGameGoods(GoodsTypeQuickHint));
  m.subGoldDiamondAddCost(m.getGameGoods(GoodsTypeMagicSpread));
  m.subGoldDiamondAddCost(m.getGameGoods(GoodsTypeQuickHint));
  EXPECT_EQ(user()->getGoldCnt(), 700);
  EXPECT_EQ(user()->getDiamondCnt(), 8);
  // Start values that cannot be a cost, so outputs left unwritten would show.
  int gold = -1, diamonds = -1;
  m.setAllSelectedGoodsCost(gold, diamonds);
  EXPECT_EQ(gold, 300);
  EXPECT_EQ(diamonds, 2);
  EXPECT_TRUE(m.isSelectedArrayContainsGoodsType(GoodsTypeMagicSpread));

  // Returns one of the two hints: 700 + 150 = 850 gold, and the other hint stays selected.
  m.subCostAddGoldDiamond(m.getGameGoods(GoodsTypeQuickHint));
  EXPECT_EQ(user()->getGoldCnt(), 850);
  EXPECT_EQ(user()->getSelectedGoodsNum(), 2);
  // Not selected: no refund.
  m.subCostAddGoldDiamond(m.getGameGoods(GoodsTypeCrystalSquare));
  EXPECT_EQ(user()->getDiamondCnt(), 8);
  m.subGoldDiamondAddCost(nullptr);
  m.subCostAddGoldDiamond(nullptr);

  m.clearAllSelectedItems();
  m.setAllSelectedGoodsCost(gold, diamonds);
  EXPECT_EQ(gold + diamonds, 0);
}

TEST_F(DataManagerTest, DiamondPurchasesOfGoldHeartsAndSlots) {
  DataManager& m = manager();
  user()->setDiamondCnt(100);
  user()->setGoldCnt(5);
  // The diamond prices add up to 60, leaving 40. Bought hearts go beyond the 5 that start-up fills
  // to: 5 + 3 = 8.
  m.useDiamondBuyGold(10, 1000);
  m.useDiamondBuyHeart(20, 3);
  m.useDiamondBuyGoodsMax(30, 4);
  EXPECT_EQ(user()->getDiamondCnt(), 40);
  EXPECT_EQ(user()->getGoldCnt(), 1005);
  EXPECT_EQ(user()->getRedHeartCnt(), 8);
  EXPECT_EQ(user()->getSelGoodsMax(), 4);
}

TEST_F(DataManagerTest, RoundNumbersFollowTheSelectedItems) {
  struct Case {
    std::vector<GoodsType> selected;
    float hint;
    bool itemsEnabled;
  };
  // The quick hint shortens the hint wait from 1.8 to 0.5 but does not enable items by itself; the
  // bomb and the rewind do.
  const Case cases[] = {{{}, 1.8f, false},
                        {{GoodsTypeQuickHint}, 0.5f, false},
                        {{GoodsTypeQuickHint, GoodsTypeMagicBomb}, 0.5f, true},
                        {{GoodsTypeTimeRewind}, 1.8f, true}};
  DataManager& m = manager();
  for (const Case& c : cases) {
    // A reference to the manager's own data, filled below with leftovers of a played round that
    // initGamePlayData must overwrite.
    GamePlayData& d = *m.getGamePlayData();
    d = GamePlayData{};
    d.chainCount = 9;
    d.remainingTime = 3;
    d.score = 777;
    d.superMode = true;
    d.hintShown = true;
    d.clickCoolDownActive = false;
    d.matrixMode = true;
    d.matrixErrors = 4;
    d.itemTimer = 0.1f;
    m.clearAllSelectedItems();
    // Added to the user directly, so no price is taken and no balance is needed.
    for (GoodsType t : c.selected) user()->addSelGoodsToArr(t);
    m.initGamePlayData();
    EXPECT_EQ(d.chainCount, 0);
    EXPECT_EQ(d.remainingTime, 60.0f);
    EXPECT_EQ(d.totalTime, 60.0f);
    EXPECT_EQ(d.score, 0);
    EXPECT_FALSE(d.hintShown);
    EXPECT_EQ(d.hintCountdown, c.hint);
    EXPECT_EQ(d.hintDelay, c.hint);
    EXPECT_FALSE(d.superMode);
    EXPECT_EQ(d.superModeTime, 8.0f);
    EXPECT_TRUE(d.clickCoolDownActive);
    EXPECT_EQ(d.clickCoolDown, 1.1f);
    EXPECT_EQ(d.itemsEnabled, c.itemsEnabled);
    EXPECT_EQ(d.itemTimer, 3.0f);
    EXPECT_FALSE(d.matrixMode) << "a round left during super mode hands on no matrix mode";
    EXPECT_EQ(d.matrixErrors, 0);
  }
}

TEST_F(DataManagerTest, VersionCheck) {
  struct Case {
    const char* local;
    const char* server;
    bool newest;
  };
  const Case cases[] = {
      {"1.0.0", "1.0.1", false},  {"1.0.0", "1.0.0", true},
      {"1.0.0", "0.9.9", false},  {"1.0.0", "", true},
      {"1.0.0", "2", false},      {"1.0.0", "1", false},  // "1" repeats its last part: 0 < 1
      {"1.0.0", "1.1", false},    {"1.2", "1.1.5", false},
      {"1.0.0", "1.0.0.9", true}, {"", "9.9.9", true}};
  for (const Case& c : cases) {
    EXPECT_EQ(isLocalVersionNewest(c.local, c.server), c.newest) << c.local << " vs " << c.server;
  }
  DataManager& m = manager();
  EXPECT_EQ(m.getLocalVersionWord(), "1.0.0");
  user()->getUserInfo()->serverAppVersion = "1.0.1";
  EXPECT_FALSE(m.checkAppVersionNewest());
  user()->getUserInfo()->serverAppVersion = "1.0.0";
  EXPECT_TRUE(m.checkAppVersionNewest());
}

TEST_F(DataManagerTest, FiftyFirstPhotoVersionEvictsTheOldestAndItsPhoto) {
  DataManager& m = manager();
  // Each confirmation goes to the front, so after the loop 50 is first and 1 is last, next in line
  // for eviction.
  for (long long id = 1; id <= 50; ++id) {
    makePhoto(id);
    m.SetHeadImgCheckOneTime(id, static_cast<int>(id % 3));
  }
  ASSERT_EQ(m.headVersions().entries().size(), 50u);
  EXPECT_TRUE(std::filesystem::exists(dir_.file("head1.jpg")));

  // Confirming a listed id moves it to the front without growing the list.
  m.SetHeadImgCheckOneTime(2, 9);
  EXPECT_EQ(m.headVersions().entries().size(), 50u);
  EXPECT_EQ(m.headVersions().entries().front().accountId, 2);
  EXPECT_TRUE(m.IsCurVerHeadImageExist(2, 9));
  // Id 2 was listed with version 2 % 3 = 2; confirming 9 replaced that, so the old version no
  // longer matches.
  EXPECT_FALSE(m.IsCurVerHeadImageExist(2, 2));

  m.SetHeadImgCheckOneTime(51, 1);
  const auto& entries = m.headVersions().entries();
  ASSERT_EQ(entries.size(), 50u);
  EXPECT_EQ(entries.front().accountId, 51);
  // Id 1 was evicted and id 2 had moved forward, which leaves 3 as the oldest.
  EXPECT_EQ(entries.back().accountId, 3);
  EXPECT_FALSE(std::filesystem::exists(dir_.file("head1.jpg")));
  EXPECT_TRUE(std::filesystem::exists(dir_.file("head3.jpg")));
  EXPECT_FALSE(m.IsCurVerHeadImageExist(1, 1));
  EXPECT_FALSE(m.IsCurVerHeadImageExist(51, 1));  // listed, but no photo file yet

  // The list survives a restart in the same order.
  std::vector<HeadVersionEntry> before = entries;
  // The list was copied before this line because entries refers into the manager being destroyed.
  manager_.reset();
  DataManager& again = manager();
  ASSERT_EQ(again.headVersions().entries().size(), 50u);
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(again.headVersions().entries()[i].accountId, before[i].accountId);
    EXPECT_EQ(again.headVersions().entries()[i].version, before[i].version);
  }
}

TEST_F(DataManagerTest, PhotoVersionFileFormatAndDamage) {
  DataManager& m = manager();
  // The id has eight different bytes, so a wrong byte order would show, and the negative version
  // checks that the sign is kept.
  m.SetHeadImgCheckOneTime(0x0102030405060708LL, -2);
  m.SetHeadImgCheckOneTime(5, 7);
  const std::vector<unsigned char> expected = {1, 0, 2, 0, 5,    0,    0,    0,   0, 0,
                                               0, 0, 7, 0, 0,    0,    8,    7,   6, 5,
                                               4, 3, 2, 1, 0xFE, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(dir_.read("headList"), expected);

  // Cut inside the second entry: the first is kept, with one line.
  dir_.write("headList", std::vector<unsigned char>(expected.begin(), expected.end() - 5));
  testing::internal::CaptureStdout();
  m.LoadHeadVerMap();
  std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1);
  ASSERT_EQ(m.headVersions().entries().size(), 1u);
  // Version 7 was confirmed last and is therefore written first, which is why it survives the cut.
  EXPECT_EQ(m.headVersions().entries()[0].version, 7);

  // Files this short hold no whole entry. Loading must also drop the entry left in memory by the
  // load before.
  for (size_t size = 0; size < 4; ++size) {
    dir_.write("headList", std::vector<unsigned char>(expected.begin(), expected.begin() + size));
    testing::internal::CaptureStdout();
    m.LoadHeadVerMap();
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(m.headVersions().entries().empty());
  }
  std::filesystem::remove(dir_.file("headList"));
  m.LoadHeadVerMap();
  EXPECT_TRUE(m.headVersions().entries().empty());
}

TEST_F(DataManagerTest, OwnPhotoIsLookedUpForTheLocalAccount) {
  DataManager& m = manager();
  user()->getUserInfo()->accountId = 42;
  m.SetHeadImgCheckOneTime(42, 3);
  // A listed version is not enough without the photo file. Once the file appears, the same entry
  // counts without a new confirmation.
  EXPECT_FALSE(m.IsCurVerHeadImageExist(42, 3));
  makePhoto(42);
  EXPECT_TRUE(m.IsCurVerHeadImageExist(42, 3));
}

TEST_F(DataManagerTest, RecommendedPageStopsAtAnAppAlreadyHeld) {
  DataManager& m = manager();
  RecommendAppInfo a, b, c;
  a.appId = 1;
  b.appId = 2;
  c.appId = 3;
  std::vector<RecommendAppInfo*> first = {&a, &b};
  EXPECT_TRUE(m.AddRecommendAppList(first));
  std::vector<RecommendAppInfo*> second = {&c, &a, &b};
  // App 3 is new and gets added; app 1 is already held, so the call stops there and returns false.
  // That makes three apps, not five.
  EXPECT_FALSE(m.AddRecommendAppList(second));
  ASSERT_EQ(m.GetRecommendApplist().size(), 3u);
  EXPECT_EQ(m.GetRecommendApplist()[2]->appId, 3);
  EXPECT_NE(m.GetRecommendApplist()[0], &a);  // copies
  m.RemoveRecommendAppList();
  EXPECT_TRUE(m.GetRecommendApplist().empty());
}

TEST_F(DataManagerTest, ServerListsKeepTheirOwnCopies) {
  DataManager& m = manager();
  {
    std::vector<DiamondBuyGoodsData*> offers = {new DiamondBuyGoodsData{1, 500, 10},
                                                new DiamondBuyGoodsData{2, 1200, 20}};
    m.SetShopList(offers, 0);
    for (auto* o : offers) delete o;  // the reply frees its records
  }
  ASSERT_EQ(m.GetShopListByType(0)->size(), 2u);
  EXPECT_EQ((*m.GetShopListByType(0))[1]->quantity, 1200);
  EXPECT_EQ(m.GetShopListByType(3), nullptr);
  EXPECT_EQ(m.GetShopListByType(-1), nullptr);
  // This copies only the pointers, which still lead to the manager's own records. SetShopList must
  // copy them before it frees the old list, or it would read freed memory.
  std::vector<DiamondBuyGoodsData*> own = *m.GetShopListByType(0);
  m.SetShopList(own, 0);  // replacing a list with itself keeps its content
  EXPECT_EQ((*m.GetShopListByType(0))[0]->quantity, 500);
  m.RemoveShopList(0);
  // A removed list is empty but still there; null is kept for types without a list, such as 3 and
  // -1.
  EXPECT_TRUE(m.GetShopListByType(0)->empty());

  AwardEmailInfo award;
  award.amount = 30;
  // Award pages are appended without looking for duplicates: the same record twice per call, over
  // two calls, gives 4.
  std::vector<AwardEmailInfo*> awards = {&award, &award};
  m.setTotalAwardCount(9);
  m.AddAwardEmailInfos(awards);
  m.AddAwardEmailInfos(awards);
  EXPECT_EQ(m.GetAwardEmailInfos().size(), 4u);
  m.RemoveAwardEmailInfos();
  EXPECT_TRUE(m.GetAwardEmailInfos().empty());
  // Removing the awards also resets the total, which was set to 9 above.
  EXPECT_EQ(m.getTotalAwardCount(), 0);

  NetTopReward reward{1, 50};
  m.SetNetTopReward({&reward});
  std::vector<NetTopReward*> copy = m.GetNetTopReward();
  ASSERT_EQ(copy.size(), 1u);
  EXPECT_NE(copy[0], &reward);
  EXPECT_EQ(copy[0]->diamonds, 50);

  NetUserInfo player;
  player.nickname = "玩家";
  std::vector<NetUserInfo*> players = {&player};
  m.SetTopUserList(players);
  // Unlike the awards, a new ranking replaces the old one, so the size stays 1.
  m.SetTopUserList(players);
  EXPECT_EQ(m.getTopUserList().size(), 1u);
}

TEST_F(DataManagerTest, WeeklyCountdownEndsOnceAndRaisesTheFlag) {
  DataManager& m = manager();
  m.SetOneWeekTimeCD(1);
  // Quarters are exact in binary: three steps leave 0.25, and the fourth reaches 0 without a
  // rounding rest.
  for (int i = 0; i < 3; ++i) m.updateStatus(0.25f);
  EXPECT_FLOAT_EQ(m.GetOneWeekTimeCD(), 0.25f);
  EXPECT_FALSE(m.GetSendNewWeekReward());
  m.updateStatus(0.25f);  // lands exactly on 0
  EXPECT_EQ(m.GetOneWeekTimeCD(), 0.0f);
  EXPECT_TRUE(m.GetSendNewWeekReward());

  m.SetOneWeekTimeCD(5);
  m.updateStatus(1.0f);  // the flag is still up: the countdown waits for the reward request
  EXPECT_EQ(m.GetOneWeekTimeCD(), 5.0f);
  m.SetSendNewWeekReward(false);
  // A step longer than the 5 left must stop at 0 instead of going to -1.
  m.updateStatus(6.0f);
  EXPECT_EQ(m.GetOneWeekTimeCD(), 0.0f);
  EXPECT_TRUE(m.GetSendNewWeekReward());
}

TEST_F(DataManagerTest, TickRegeneratesHeartsAndVolumeReachesTheSound) {
  DataManager& m = manager();
  user()->setRedHeartCnt(3);
  user()->setRedHeartCountdown(0.5f);
  // 40 steps of 0.025 make one second, which passes the 0.5 countdown once. Only one heart may
  // come back, so the wait for the next must be longer than the half second left.
  for (int i = 0; i < 40; ++i) m.updateStatus(0.025f);
  EXPECT_EQ(user()->getRedHeartCnt(), 4);
  m.setSystemVoice(0.25f);
  EXPECT_EQ(user()->getGameVoice(), 0.25f);
  // Start-up has already sent a volume, so only the last entry is checked.
  EXPECT_EQ(volumes_.back(), 0.25f);
}

}  // namespace
