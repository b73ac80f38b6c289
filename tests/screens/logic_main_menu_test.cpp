// The main menu on the game's layouts: paging by touch, the dialogs' buttons, pop-up statuses,
// the nickname pop-up, paying a life and the hand-over to and back from the round.
#include "screens/logic_main_menu.h"

#include <gtest/gtest.h>

#include "engine/message_box.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "logic/loading_mgr.h"
#include "screens/game_end.h"
#include "screens/menu_logic_fixture.h"
#include "screens/select_goods.h"
#include "ui/dialog/dialog_manager.h"
#include "ui/menu_item.h"
#include "ui/text_field.h"

namespace {

constexpr float kW = 320;  // design width of the fixture's phone

class LogicMainMenuTest : public MenuLogicTest {
 protected:
  size_t sent() const { return game_.net.DelayedCount() + game_.net.WaitingCount(); }
  // A horizontal drag from x0 to x1 across the middle of the window, in four moves.
  void drag(float x0, float x1) {
    const float y = 240;
    menu_->LogicTouchBegan({x0, y}, 0);
    engine::Vec2 previous{x0, y};
    for (int i = 1; i <= 4; ++i) {
      const engine::Vec2 now{x0 + (x1 - x0) * i / 4, y};
      menu_->LogicTouchMoved(now, previous);
      previous = now;
    }
    menu_->LogicTouchEnded(previous, previous);
  }
  float containerX() const { return menu_->getPageContainer()->getPositionX(); }
};

TEST_F(LogicMainMenuTest, TheMenuOpensOnThePageItsStatusNamesWithItsThreePagesSideBySide) {
  LogicMainMenu& m = menu(kSubStatusMenuItemPage);
  EXPECT_EQ(containerX(), -kW);
  for (int page = 0; page < 3; ++page) {
    ASSERT_NE(m.getPage(page), nullptr) << page;
    EXPECT_EQ(m.getPage(page)->getPositionX(), page * kW);
    ASSERT_NE(m.getPageDot(page), nullptr);
    EXPECT_EQ(m.getPageDot(page)->getOpacity(), page == 1 ? 255 : 127);
  }
  // The dots sit below the item page's start button.
  EXPECT_LT(m.getPageDot(1)->getPositionY(), m.getItemPage()->getStartBtnAbsRect().origin.y);
  EXPECT_EQ(m.getPageDot(1)->getPositionX(), kW / 2);
}

TEST_F(LogicMainMenuTest, TheTopBarShowsThePlayersNumbersEveryFrame) {
  LogicMainMenu& m = menu();
  auto label = [&](int tag) { return text(m.getTopBar()->GetNodeByTag(tag)); };
  user()->setGoldCnt(1234567);
  user()->setDiamondCnt(42);
  user()->setLevel(3);
  user()->setExp(1000000);  // far past what the level needs
  step(1);
  EXPECT_EQ(label(9), "1234K");
  EXPECT_EQ(label(48), "1234K");
  EXPECT_EQ(label(3), "42");
  EXPECT_EQ(label(7), "42");
  EXPECT_EQ(label(33), "3");
  EXPECT_EQ(label(51), "100%") << "the share is held to a full bar";
  auto* bar = dynamic_cast<engine::Sprite*>(m.getTopBar()->GetNodeByTag(50));
  ASSERT_NE(bar, nullptr);
  EXPECT_FLOAT_EQ(bar->getTextureRect().size.width, bar->getTexture()->getContentSize().width);
  user()->setGoldCnt(999999);
  user()->setExp(0);
  step(1);
  EXPECT_EQ(label(9), "999999");
  EXPECT_EQ(label(51), "0%");
  EXPECT_FLOAT_EQ(bar->getTextureRect().size.width, 0);
}

TEST_F(LogicMainMenuTest, ADragSnapsToThePageItEndsNearestAndScrollsThereExactly) {
  LogicMainMenu& m = menu();
  drag(250, 250 - 0.6f * kW);  // past half a page: the item page
  EXPECT_TRUE(m.getPaging().isScrolling());
  EXPECT_EQ(status_.subStatus, kSubStatusMenuContestPage)
      << "the page changes when the scroll ends";
  step(10);
  EXPECT_FALSE(m.getPaging().isScrolling());
  EXPECT_EQ(containerX(), -kW);
  EXPECT_EQ(status_.subStatus, kSubStatusMenuItemPage);
  EXPECT_EQ(m.getPageDot(1)->getOpacity(), 255);
  EXPECT_EQ(m.getPageDot(0)->getOpacity(), 127);

  drag(250, 250 - 0.3f * kW);  // less than half: back to where it was
  step(10);
  EXPECT_EQ(containerX(), -kW);
  EXPECT_EQ(status_.subStatus, kSubStatusMenuItemPage);

  drag(100, 100 + 0.6f * kW);  // to the right: the contest page
  step(10);
  EXPECT_EQ(containerX(), 0);
  EXPECT_EQ(status_.subStatus, kSubStatusMenuContestPage);
}

TEST_F(LogicMainMenuTest, AVerticalMoveOrATapNeverMovesThePages) {
  menu(kSubStatusMenuItemPage);
  menu_->LogicTouchBegan({160, 200}, 0);
  menu_->LogicTouchMoved({150, 260}, {160, 200});  // mostly vertical
  menu_->LogicTouchMoved({90, 262}, {150, 260});
  EXPECT_EQ(containerX(), -kW);
  menu_->LogicTouchEnded({90, 262}, {90, 262});
  step(10);
  EXPECT_EQ(containerX(), -kW);
  EXPECT_EQ(status_.subStatus, kSubStatusMenuItemPage);
}

TEST_F(LogicMainMenuTest, TheDialogsButtonsOpenTheShopsAndTheNetworkDialogRetriesTheLogin) {
  LogicMainMenu& m = menu();
  const struct {
    int dialog;
    int shop;
  } cases[] = {{2, kDetailStatusShopDiamonds},
               {3, kDetailStatusShopGold},
               {4, kDetailStatusBuyHearts},
               {5, kDetailStatusBuyItemSlots}};
  for (const auto& c : cases) {
    status_.detailStatus = kDetailStatusDefault;
    m.ZVDialogClickButtonCallback(c.dialog, 0);
    EXPECT_EQ(status_.detailStatus, kDetailStatusDefault) << "cancel of dialog " << c.dialog;
    m.ZVDialogClickButtonCallback(c.dialog, 1);
    EXPECT_EQ(status_.detailStatus, c.shop) << "confirm of dialog " << c.dialog;
  }
  const size_t before = sent();
  m.ZVDialogClickButtonCallback(9, 0);
  EXPECT_EQ(sent(), before + 1) << "the login again";
  m.ZVDialogClickButtonCallback(7, 1);
  m.ZVDialogClickButtonCallback(9, 1);
  EXPECT_EQ(sent(), before + 1);
}

TEST_F(LogicMainMenuTest, ClosingAnyPopUpReturnsToNoPopUpAndShowsThePages) {
  LogicMainMenu& m = menu(kSubStatusMenuItemPage);
  for (auto open : {&LogicMainMenu::enterBuyDiamondUIFrame, &LogicMainMenu::enterBuyGoldUIFrame,
                    &LogicMainMenu::enterBuyHeartUIFrame, &LogicMainMenu::enterBuyGoodsMaxUIFrame,
                    &LogicMainMenu::enterSettingUIFrame, &LogicMainMenu::enterHelpUIFrame,
                    &LogicMainMenu::enterEmailUIFrame}) {
    (m.*open)();
    EXPECT_NE(status_.detailStatus, kDetailStatusDefault);
    m.setMainUILayerVisible(false);
    m.ZVDialogClose(m.getItemPage());
    EXPECT_EQ(status_.detailStatus, kDetailStatusDefault);
    EXPECT_TRUE(m.getPageContainer()->isVisible());
    EXPECT_TRUE(m.getPageDot(0)->isVisible());
  }
}

TEST_F(LogicMainMenuTest, AnUnknownDeviceGetsTheNicknamePopUpWhoseWidthRulesDecide) {
  LogicMainMenu& m = menu(kSubStatusMenuContestPage, kDetailStatusDefault, "");
  EXPECT_EQ(sent(), 1u) << "the login by device identifier at start";
  ZVLoadingMgr::shareLdMgr()->ForceStopLoading(
      0);  // as the logic manager does with any login reply
  m.ReceiveLoginResult(2, nullptr);
  ASSERT_NE(m.getNicknameLayer(), nullptr);
  ASSERT_NE(m.getNicknameField(), nullptr);
  EXPECT_FALSE(m.isLogicTouchEnabled());
  // The frame spans the same share of the window as on every device.
  const engine::Rect frame = m.getNicknameLayer()->GetNodeAbsShowRect(0);
  EXPECT_NEAR(frame.size.width / kW, 0.77f, 0.01f);
  EXPECT_NEAR(frame.origin.x + frame.size.width / 2, kW / 2, 0.5f);

  const size_t before = sent();
  m.getNicknameField()->setText("abc");
  m.ZVUIButtonCallBack(m.getNicknameLayer(), nullptr, 2);
  EXPECT_NE(ZVDialogManager::shareDialogMgr()->GetDialog(6), nullptr);
  m.getNicknameField()->setText("一二三四五六七");
  m.ZVUIButtonCallBack(m.getNicknameLayer(), nullptr, 2);
  EXPECT_NE(ZVDialogManager::shareDialogMgr()->GetDialog(7), nullptr);
  EXPECT_EQ(sent(), before) << "a refused nickname is not sent";
  m.getNicknameField()->setText("小明");
  m.ZVUIButtonCallBack(m.getNicknameLayer(), nullptr, 2);
  EXPECT_EQ(ZVLoadingMgr::shareLdMgr()->GetLoadingType(), 4)
      << "the registration's overlay: 1003 went out";

  m.ReceiveRegisterResult(5, nullptr);
  EXPECT_NE(m.getNicknameLayer(), nullptr) << "a failed registration keeps the pop-up";
  UserInfo info;
  info.accountId = 42;
  info.nickname = "小明";
  info.hearts = 0;
  m.ReceiveRegisterResult(0, &info);
  EXPECT_EQ(m.getNicknameLayer(), nullptr);
  EXPECT_TRUE(m.isLogicTouchEnabled());
  EXPECT_EQ(user()->getUserNick(), "小明");
  EXPECT_EQ(user()->getRedHeartCnt(), 5);
}

// The registration's reply lost with the link: the login after the reconnect finds the account
// the registration made, and the player is in, not asked for a nickname again.
TEST_F(LogicMainMenuTest, ALoginThatFindsTheAccountEndsTheNicknamePopUp) {
  LogicMainMenu& m = menu(kSubStatusMenuContestPage, kDetailStatusDefault, "");
  ZVLoadingMgr::shareLdMgr()->ForceStopLoading(0);
  m.ReceiveLoginResult(2, nullptr);
  ASSERT_NE(m.getNicknameLayer(), nullptr);
  m.getNicknameField()->setText("小明");
  m.ZVUIButtonCallBack(m.getNicknameLayer(), nullptr, 2);
  ASSERT_EQ(ZVLoadingMgr::shareLdMgr()->GetLoadingType(), 4);
  ZVLoadingMgr::shareLdMgr()->ForceStopLoading(0);  // the link is cut: no reply comes

  UserInfo info;
  info.accountId = 42;
  info.nickname = "小明";
  user()->setUserInfo(&info);  // as the logic manager does with a login reply
  m.ReceiveLoginResult(0, &info);
  EXPECT_EQ(m.getNicknameLayer(), nullptr);
  EXPECT_EQ(m.getNicknameField(), nullptr);
  EXPECT_TRUE(m.isLogicTouchEnabled());
}

TEST_F(LogicMainMenuTest, PayingALifeStopsTouchesSavesAndReportsOnlyExtraLives) {
  LogicMainMenu& m = menu(kSubStatusMenuItemPage);
  const struct {
    int hearts;
    bool reported;
  } cases[] = {{7, true}, {6, true}, {5, false}, {1, false}};
  for (const auto& c : cases) {
    user()->setRedHeartCnt(c.hearts);
    const size_t before = sent();
    m.SG_ReduceOneHeart();
    EXPECT_EQ(user()->getRedHeartCnt(), c.hearts - 1);
    EXPECT_EQ(sent(), before + (c.reported ? 1 : 0)) << c.hearts << " hearts";
    EXPECT_FALSE(m.isLogicTouchEnabled());
    DataLocalUser::purgeSharedUserData();  // the saved record comes back on the next use
    EXPECT_EQ(user()->getRedHeartCnt(), c.hearts - 1) << "saved";
  }
}

TEST_F(LogicMainMenuTest, AFinishedRoundOpensTheResultsOverTheItemPageUntilTheyAreLeft) {
  LogicMainMenu& m = menu(kSubStatusMenuItemPage, kDetailStatusRoundResults);
  EXPECT_EQ(containerX(), -kW);
  ASSERT_NE(m.getGameEnd(), nullptr);
  EXPECT_FALSE(m.getPageContainer()->isVisible());
  auto shopButton = [&](int tag) {
    return dynamic_cast<ZVMenuItem*>(m.getTopBar()->GetNodeByTag(tag));
  };
  ASSERT_NE(shopButton(2), nullptr);
  ASSERT_NE(shopButton(43), nullptr);
  EXPECT_FALSE(shopButton(2)->GetEnable()) << "no shop over the results";
  EXPECT_FALSE(shopButton(43)->GetEnable());

  // The results ask to leave from inside their own button: they stay alive until the next frame.
  engine::RefPtr<ZVGameEnd> results(m.getGameEnd());
  m.GE_backToNetMenu();
  EXPECT_EQ(m.getGameEnd(), nullptr);
  EXPECT_EQ(results->getParent(), nullptr);
  EXPECT_EQ(status_.subStatus, kSubStatusMenuContestPage);
  EXPECT_EQ(status_.detailStatus, kDetailStatusDefault);
  EXPECT_EQ(containerX(), 0);
  EXPECT_TRUE(m.getPageContainer()->isVisible());
  EXPECT_TRUE(shopButton(2)->GetEnable());
  EXPECT_TRUE(shopButton(43)->GetEnable());
  step(1);
}

// The report whose reply a lost connection took is sent again by the logic manager with its
// identity; a second report from the results would be a second round to the server.
TEST_F(LogicMainMenuTest, ALoginWhileTheResultsAreOpenSendsNoSecondReport) {
  LogicMainMenu& plain = menu(kSubStatusMenuItemPage);
  size_t before = sent();
  plain.ReceiveLoginResult(0, nullptr);
  const size_t followUp = sent() - before;
  EXPECT_GE(followUp, 5u) << "ranking, rewards and the three shop lists";
  menu_->removeFromParent();

  LogicMainMenu& withResults = menu(kSubStatusMenuItemPage, kDetailStatusRoundResults);
  ASSERT_NE(withResults.getGameEnd(), nullptr);
  before = sent();
  withResults.ReceiveLoginResult(0, nullptr);
  EXPECT_EQ(sent() - before, followUp) << "the follow-up only";
}

// A report the server could not keep at first is answered after its results have closed (a
// login sent it again): the totals shown lack the round, and the answer may be a repeat holding
// an earlier moment's totals, so the menu logs in for the server's own. A refusal asks nothing.
TEST_F(LogicMainMenuTest, AReportAnsweredAfterItsResultsClosedBringsTheServersTotals) {
  LogicMainMenu& m = menu(kSubStatusMenuItemPage);
  ASSERT_EQ(m.getGameEnd(), nullptr);
  const long long gold = user()->getGoldCnt();
  size_t before = sent();
  auto* report = new NetReportScoreResult;
  report->gold = gold + 5000;  // a moment's totals: not taken as they are
  m.ReceiveReportScoreMsg(0, report);
  EXPECT_EQ(sent(), before + 1) << "a login";
  EXPECT_EQ(user()->getGoldCnt(), gold);

  before = sent();
  m.ReceiveReportScoreMsg(11, nullptr);
  EXPECT_EQ(sent(), before) << "a refused report waits for the next login as it is";
}

TEST_F(LogicMainMenuTest, ARestartWithoutLivesOpensTheShopOnLivesAndStartingARoundAsksForIt) {
  LogicMainMenu& m = menu(kSubStatusMenuItemPage, kDetailStatusBuyHearts);
  EXPECT_EQ(status_.detailStatus, kDetailStatusBuyHearts);
  m.ZVDialogClose(nullptr);
  data_->getGamePlayData()->score = 99;
  m.SG_EnterGamePlay();
  EXPECT_EQ(status_.mainStatus, MainStatusGamePlaying);
  EXPECT_EQ(status_.subStatus, kSubStatusRoundRequested);
  EXPECT_EQ(data_->getGamePlayData()->score, 0) << "the round's numbers are fresh";
}

// A round the server refuses for want of a heart (its clock has none yet, whatever the phone
// showed) opens the shop on lives, as starting at 0 does; no round starts.
TEST_F(LogicMainMenuTest, ARoundRefusedForWantOfAHeartOpensTheShopOnLives) {
  LogicMainMenu& m = menu(kSubStatusMenuItemPage);
  const long long gold = user()->getGoldCnt();
  m.ReceiveGameStartMsg(15, 0, 0);
  EXPECT_EQ(status_.detailStatus, kDetailStatusBuyHearts);
  EXPECT_EQ(status_.mainStatus, MainStatusMainMenu);
  EXPECT_EQ(ZVDialogManager::shareDialogMgr()->GetDialog(9), nullptr) << "not a network fault";
  EXPECT_EQ(user()->getGoldCnt(), gold);
}

TEST_F(LogicMainMenuTest, ALanguageChangeRebuildsThePagesInTheNewLanguageOnTheSamePage) {
  LogicMainMenu& m = menu(kSubStatusMenuItemPage);
  for (const auto& [language, title] : {std::pair{2, "Weekly contest"}, std::pair{0, "限时比赛"}}) {
    ZVNetMenu* before = m.getContestPage();
    user()->setLanType(language);
    m.ReloadDataWithChangeLanguageType();
    ASSERT_NE(m.getContestPage(), nullptr);
    EXPECT_NE(m.getContestPage(), before) << "a new page";
    EXPECT_EQ(text(*m.getContestPage(), 19), title);
    EXPECT_EQ(containerX(), -kW);
    EXPECT_EQ(m.getItemPage()->getParent(), m.getPageContainer());
    EXPECT_EQ(m.getPageContainer()->getChildrenCount(), 3u) << "the old pages are gone";
    step(1);
  }
}

TEST_F(LogicMainMenuTest, ALanguageChangeOnTheAppsPageAsksForTheAppsInTheNewLanguage) {
  LogicMainMenu& m = menu(kSubStatusMenuRecommendPage);
  std::vector<RecommendAppInfo*> apps{new RecommendAppInfo};
  apps[0]->appId = 1;
  apps[0]->name = "卵石花园";
  data_->AddRecommendAppList(apps);
  delete apps[0];
  const size_t before = sent();
  user()->setLanType(2);
  m.ReloadDataWithChangeLanguageType();
  EXPECT_TRUE(data_->GetRecommendApplist().empty()) << "the Chinese names are dropped";
  EXPECT_EQ(sent(), before + 1) << "1010 again, now asking for English";
}

TEST_F(LogicMainMenuTest, TheExchangeAndRegistrationMessagesSpeakTheGamesLanguage) {
  std::vector<std::string> shown;
  engine::MessageBoxHandler previous =
      engine::setMessageBoxHandler([&](const std::string& message, const std::string& title) {
        shown.push_back(title + "|" + message);
      });
  LogicMainMenu& m = menu(kSubStatusMenuItemPage);
  user()->setLanType(2);
  m.ReloadDataWithChangeLanguageType();
  m.ReceiveExchangeGold(10, 2000);
  m.ReceiveExchangeHeart(9, 6);
  m.ReceiveExchangeBag(8, 4);
  m.ReceiveRegisterResult(1, nullptr);
  engine::setMessageBoxHandler(previous);
  ASSERT_EQ(shown.size(), 4u);
  for (size_t i = 0; i < 3; ++i)
    EXPECT_EQ(shown[i], "Exchange|Exchange complete! It is in your account.");
  EXPECT_EQ(shown[3],
            "Registration failed|Your registration did not go through. Please try again.");
}

}  // namespace
