/*
 * Runs the page where items are chosen before a round, against real game data and with taps on its
 * nodes. Choosing an item moves gold or diamonds in the player's data at once, and the start
 * button then sends the summed costs to the server. Only the server's agreement takes a life and,
 * after a heart has flown across the page, enters the round. The page leaves everything outside
 * itself to its delegate, which is replaced here by a recorder of calls. Player data is mostly set
 * before the page is first built, since building it fills the rows.
 */
#include "screens/select_goods.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <sstream>

#include "engine/texture.h"
#include "screens/menu_frame_fixture.h"
#include "ui/menu_item_sprite.h"

namespace {

// Writes down each call as a short word, so that a test can compare both which calls came and
// their order.
struct Menu : ZVSelGoodsDelegate {
  std::vector<std::string> calls;
  std::function<void()> onEnterGamePlay;
  void SG_EnterHelpFrame() override { calls.push_back("help"); }
  void SG_EnterSettingFrame() override { calls.push_back("settings"); }
  void SG_EnterBuyHeartFrame() override { calls.push_back("hearts"); }
  void SG_EnterBuyGoodsMaxFrame() override { calls.push_back("slots"); }
  void SG_EnterGamePlay() override {
    calls.push_back("play");
    // Runs after the call is recorded, so the record is complete even if the hook drops the page.
    if (onEnterGamePlay) onEnterGamePlay();
  }
  void SG_EnterBuyGoldFrame() override { calls.push_back("gold"); }
  void SG_EnterBuyDiamondFrame() override { calls.push_back("diamonds"); }
  void SG_ReduceOneHeart() override { calls.push_back("pay life"); }
};

// Row nodes of the three columns: name, price, button, item icon, chosen mark.
struct Column {
  // These are node tags inside a row cell, not positions.
  int name, price, button, icon, chosen;
};
// Both rows use the same tags, so a node is found by row and column. The goods type of a card is
// row * 3 + column.
constexpr Column kColumns[] = {{63, 65, 18, 9, 21}, {29, 31, 16, 33, 44}, {38, 40, 34, 42, 45}};

class SelectGoodsTest : public MenuFrameTest {
 protected:
  // Builds the page on first use, which lets a test set level and money before the rows are
  // filled. Later calls return the same page.
  ZVSelectGoods& page() {
    if (!page_) {
      page_ = engine::makeRef<ZVSelectGoods>();
      EXPECT_TRUE(page_->initWithDataMgr(data_.get(), &status_));
      page_->setSelGoodsDelegate(&menu_);
      scene().addChild(page_.get());
      tick(1);
    }
    return *page_;
  }
  // A new page, as after a language change.
  ZVSelectGoods& rebuild() {
    // The old page leaves the scene before the last reference here is dropped. References taken
    // from page() earlier must not be used after a rebuild.
    if (page_) page_->removeFromParent();
    page_ = nullptr;
    return page();
  }
  // A row that is not shown is reported as a failure and returned as null, which inRow passes on.
  ZVTableViewCell* row(int index) {
    ZVTableViewCell* cell = page().getTableView()->GetShowCellByIndex(index);
    EXPECT_NE(cell, nullptr) << "row " << index;
    return cell;
  }
  engine::Node* inRow(int index, int tag) {
    ZVTableViewCell* cell = row(index);
    return cell ? cell->GetChildNodeByTag(tag) : nullptr;
  }
  ZVMenuItemSprite* button(int index, int column) {
    return dynamic_cast<ZVMenuItemSprite*>(inRow(index, kColumns[column].button));
  }
  // Names the picture of the button's normal state, which tells a chosen tab from an open one. A
  // missing button or texture gives a text that no check matches, so the test fails without
  // crashing.
  std::string face(int index, int column) {
    ZVMenuItemSprite* b = button(index, column);
    if (!b || !b->GetNormalSprite() || !b->GetNormalSprite()->getTexture()) return "<none>";
    return b->GetNormalSprite()->getTexture()->getName();
  }
  void press(int index, int column) { tapOn(page(), button(index, column)); }
  // Asks the page for a new body at each call, so the result follows the choices made so far.
  Json::Value sentBody() {
    Json::Value body;
    std::istringstream in(page().BuyItemsMsgBody());
    in >> body;
    return body;
  }

  Menu menu_;
  // Null until page() is called, and again once a test has let the page go.
  engine::RefPtr<ZVSelectGoods> page_;
};

TEST_F(SelectGoodsTest, RowsShowTheGoodsTablesPricesAndLockItemsAboveThePlayersLevel) {
  user()->setLevel(5);
  ZVSelectGoods& p = page();
  ASSERT_EQ(p.getTableView()->GetShownCells().size(), 2u);
  // Row 0: bomb, hint, rewind (levels 1, 3, 5): all open at level 5, priced from the table.
  for (int column = 0; column < 3; ++column) {
    const GameGoods* goods = data_->getGameGoods(static_cast<GoodsType>(column));
    EXPECT_EQ(text(inRow(0, kColumns[column].name)), goods->name);
    EXPECT_EQ(text(inRow(0, kColumns[column].price)), std::to_string(goods->price));
    EXPECT_TRUE(button(0, column)->GetEnable());
    EXPECT_TRUE(button(0, column)->isVisible());
  }
  // Row 1: spread, black hole, square (levels 6, 7, 8): locked.
  for (int column = 0; column < 3; ++column) {
    // The second row continues the goods types at 3, so column 1 is type 4.
    const GameGoods* goods = data_->getGameGoods(static_cast<GoodsType>(3 + column));
    // A locked item uses its price label for the level it needs.
    EXPECT_EQ(text(inRow(1, kColumns[column].price)), "LV " + std::to_string(goods->unlockLevel));
    EXPECT_FALSE(inRow(1, kColumns[column].name)->isVisible());
    EXPECT_FALSE(button(1, column)->GetEnable());
    EXPECT_FALSE(button(1, column)->isVisible()) << "no tab on a locked item";
    auto* icon = dynamic_cast<engine::Sprite*>(inRow(1, kColumns[column].icon));
    ASSERT_NE(icon, nullptr);
    EXPECT_NE(icon->getTexture()->getName().find("WeiJieSuo.png"), std::string::npos);
  }
  EXPECT_FALSE(visible(p, 14)) << "the row template stays hidden";
}

TEST_F(SelectGoodsTest, AReloadedRowKeepsNothingOfItsLastFill) {
  user()->setLevel(1);
  user()->setGoldCnt(1000);
  ZVSelectGoods& p = page();
  // Level 1 is below the hint's 3, so this button starts disabled. That gives the reload something
  // to undo.
  EXPECT_FALSE(button(0, 1)->GetEnable());
  press(0, 0);
  ASSERT_TRUE(data_->isSelectedArrayContainsGoodsType(GoodsTypeMagicBomb));
  // A level-up unlocks the hint: the same row, filled again, enables its button.
  user()->setLevel(8);
  // Level 8 is the highest any of the six items needs, so after this no cell may keep a trace of
  // being locked.
  p.reloadTableViewCellUI();
  for (int r = 0; r < 2; ++r) {
    for (int column = 0; column < 3; ++column) {
      EXPECT_TRUE(button(r, column)->GetEnable()) << r << "/" << column;
      EXPECT_TRUE(inRow(r, kColumns[column].name)->isVisible()) << r << "/" << column;
    }
  }
  // After a rebuild (a language change) the chosen bomb still shows as chosen, the others not.
  rebuild();
  // The new page has never been pressed; it has to read the choice from the game data.
  EXPECT_NE(face(0, 0).find("XuanZhongBan.png"), std::string::npos);
  EXPECT_TRUE(inRow(0, kColumns[0].chosen)->isVisible());
  EXPECT_NE(face(0, 1).find("KaiQiBan.png"), std::string::npos);
  EXPECT_FALSE(inRow(0, kColumns[1].chosen)->isVisible());
}

TEST_F(SelectGoodsTest, ChoosingPaysAtOnceAndUnchoosingRefunds) {
  user()->setLevel(8);
  user()->setGoldCnt(1000);
  user()->setDiamondCnt(10);
  user()->setSelGoodsMax(3);
  ZVSelectGoods& p = page();
  press(0, 0);  // bomb, 100 gold
  press(1, 1);  // black hole, 3 diamonds
  EXPECT_EQ(user()->getGoldCnt(), 900);
  EXPECT_EQ(user()->getDiamondCnt(), 7);
  // Labels 2 and 6 show what the choices cost so far in gold and in diamonds, and 23 the slots
  // used out of those owned.
  EXPECT_EQ(text(p, 2), "100");
  EXPECT_EQ(text(p, 6), "3");
  EXPECT_EQ(text(p, 23), "2/3");
  EXPECT_TRUE(inRow(1, kColumns[1].chosen)->isVisible());
  EXPECT_TRUE(inRow(1, 20)->isVisible()) << "the description of the item just chosen";
  EXPECT_EQ(text(inRow(1, 20)), data_->getGameGoods(GoodsTypeMagneticBlackHole)->description);
  EXPECT_EQ(audioCalls("Sound_Buyitem"), 2);

  // The second press on the same item gives its 100 gold back and frees its slot, while the black
  // hole stays chosen and paid.
  press(0, 0);
  EXPECT_EQ(user()->getGoldCnt(), 1000);
  EXPECT_EQ(text(p, 2), "0");
  EXPECT_EQ(text(p, 23), "1/3");
  EXPECT_FALSE(inRow(0, kColumns[0].chosen)->isVisible());
  EXPECT_NE(face(0, 0).find("KaiQiBan.png"), std::string::npos);
  EXPECT_TRUE(menu_.calls.empty());
}

TEST_F(SelectGoodsTest, ATapAnywhereOnAnOpenCardChoosesAndUnchoosesItsItem) {
  user()->setLevel(3);  // bomb and hint open, rewind locked
  user()->setGoldCnt(1000);
  ZVSelectGoods& p = page();
  // The card areas have the tags 70 to 72, one for each column.
  auto card = [&](int column) { return inRow(0, 70 + column); };
  tapOn(p, card(0));  // the middle of the card, well away from its tab
  EXPECT_TRUE(data_->isSelectedArrayContainsGoodsType(GoodsTypeMagicBomb));
  EXPECT_EQ(user()->getGoldCnt(), 900);
  EXPECT_TRUE(inRow(0, kColumns[0].chosen)->isVisible());
  tapOn(p, inRow(0, kColumns[0].name));  // the name is part of the card too
  EXPECT_FALSE(data_->isSelectedArrayContainsGoodsType(GoodsTypeMagicBomb));
  EXPECT_EQ(user()->getGoldCnt(), 1000);

  // A locked card has no tab and chooses nothing.
  EXPECT_FALSE(button(0, 2)->isVisible());
  tapOn(p, card(2));
  EXPECT_EQ(user()->getSelectedGoodsNum(), 0);
  EXPECT_EQ(audioCalls("Sound_Buyitem"), 2) << "one sound per choice, none for the locked card";
  EXPECT_TRUE(menu_.calls.empty());
}

TEST_F(SelectGoodsTest, AnArrowTellsThatTheSecondRowGoesOnBelowTheListUntilItIsScrolledTo) {
  ZVSelectGoods& p = page();
  ASSERT_NE(p.getScrollHint(), nullptr);
  EXPECT_TRUE(p.getScrollHint()->isVisible()) << "the second row is cut by the list's edge";
  // Pushes the list two row heights on, past its end, and lets it spring back to the border. The
  // 60 ticks give that movement time to finish before the arrow is checked.
  p.getTableView()->SetDelOffset({0, 2 * p.getCellSize().height});  // to the end, and beyond
  p.getTableView()->MoveBackToBorderLine();
  tick(60);
  EXPECT_FALSE(p.getScrollHint()->isVisible()) << "the whole list is seen";
  p.getTableView()->SetDelOffset({0, -2 * p.getCellSize().height});
  p.getTableView()->MoveBackToBorderLine();
  tick(60);
  EXPECT_TRUE(p.getScrollHint()->isVisible());
}

TEST_F(SelectGoodsTest, FullSlotsAndShortMoneyOpenTheirShopsInsteadOfChoosing) {
  user()->setLevel(8);
  user()->setGoldCnt(120);
  user()->setDiamondCnt(1);
  user()->setSelGoodsMax(2);
  page();
  press(0, 1);  // hint, 150 gold: too little
  press(1, 0);  // spread, 2 diamonds: too few
  EXPECT_EQ(menu_.calls, (std::vector<std::string>{"gold", "diamonds"}));
  // Both refused presses must have left the slots empty, or the two choices below would not fit.
  user()->setGoldCnt(1000);
  press(0, 0);
  press(0, 1);
  press(0, 2);  // the third item with two slots
  EXPECT_EQ(menu_.calls.back(), "slots");
  EXPECT_EQ(user()->getSelectedGoodsNum(), 2);
  // Bomb and hint cost 100 + 150, leaving 750. Taking the hint back returns 150, hence 900 below.
  // The check for full slots must come after the check for an item already chosen, or nothing
  // could be removed from a full set.
  press(0, 1);  // a chosen item goes through a full set of slots
  EXPECT_EQ(user()->getSelectedGoodsNum(), 1);
  EXPECT_EQ(user()->getGoldCnt(), 900);
}

TEST_F(SelectGoodsTest, HeartsFillFromBelowAndTheLabelCountsDown) {
  user()->setRedHeartCnt(2);
  user()->setRedHeartCountdown(120);
  ZVSelectGoods& p = page();
  p.updateHeartShow();
  const int tags[] = {4, 8, 11, 13, 15};
  // Two hearts are owned, so the third icon shows the progress of the next one, three quarters
  // with 120 s left, and the others stay empty.
  const float fills[] = {1, 1, 0.75f, 0, 0};
  for (int k = 0; k < 5; ++k) {
    auto* heart = dynamic_cast<engine::Sprite*>(node(p, tags[k]));
    ASSERT_NE(heart, nullptr);
    const float h = heart->getTexture()->getContentSize().height;
    EXPECT_TRUE(heart->isVisible()) << k;
    EXPECT_FLOAT_EQ(heart->getTextureRect().size.height, h * fills[k]) << k;
    // The picture is cut from the top: at 0.75 the shown part starts a quarter of the way down, so
    // the heart seems to fill from below. The sprite stays visible even at height 0.
    EXPECT_FLOAT_EQ(heart->getTextureRect().origin.y, h * (1 - fills[k])) << k;
  }
  EXPECT_EQ(text(p, 17), "02:00");
  user()->setRedHeartCountdown(65);
  p.updateHeartShow();
  EXPECT_EQ(text(p, 17), "01:05");
  user()->setRedHeartCnt(7);
  p.updateHeartShow();
  // Only five hearts have icons, so with seven the label gives the two extra ones instead of a
  // time.
  EXPECT_EQ(text(p, 17), "+ 2");
}

TEST_F(SelectGoodsTest, StartReportsTheNegatedCostsOrOpensTheLivesShop) {
  user()->setLevel(8);
  user()->setGoldCnt(1000);
  user()->setDiamondCnt(10);
  user()->setRedHeartCnt(3);
  ZVSelectGoods& p = page();
  EXPECT_EQ(sentBody()["c_game_money"].asInt(), 0);
  EXPECT_EQ(sentBody()["c_diamond"].asInt(), 0);
  press(0, 0);
  press(0, 1);
  press(1, 2);
  // The costs are sent as changes to the account and so are negative: 100 + 150 gold for bomb and
  // hint, 4 diamonds for the square.
  EXPECT_EQ(sentBody()["c_game_money"].asInt(), -250);
  EXPECT_EQ(sentBody()["c_diamond"].asInt(), -4);

  const size_t before = requestsSent();
  tapOn(p, node(p, 52));
  EXPECT_EQ(requestsSent(), before + 1);
  // Pressing start only sends the request. Nothing is paid or entered before the reply.
  EXPECT_TRUE(menu_.calls.empty());
  user()->setRedHeartCnt(0);
  tapOn(p, node(p, 52));
  // Without a heart the request must not go out at all, as the round could not be paid for.
  EXPECT_EQ(requestsSent(), before + 1);
  EXPECT_EQ(menu_.calls, std::vector<std::string>{"hearts"});
}

TEST_F(SelectGoodsTest, AnAgreedPurchaseFliesAHeartIntoTheRoundOnce) {
  user()->setRedHeartCnt(3);
  ZVSelectGoods& p = page();
  p.ReceiveBuyItemsMsg(1);
  tick(120);
  EXPECT_TRUE(menu_.calls.empty()) << "a refused purchase changes nothing";

  // The menu drops the page from inside the call, as a screen change would.
  menu_.onEnterGamePlay = [this] {
    // This releases the page while its own method is still running, so the page must not use its
    // members after making the call. From here on the test uses only page_, not p.
    page_->removeFromParent();
    page_ = nullptr;
  };
  const size_t children = p.getChildrenCount();
  p.ReceiveBuyItemsMsg(0);
  EXPECT_EQ(menu_.calls, std::vector<std::string>{"pay life"});
  ASSERT_EQ(p.getChildrenCount(), children + 1) << "the flying heart";
  // It has a whole heart's size although the fifth icon it copies shows nothing now.
  engine::Node* flying = nullptr;
  for (const auto& child : p.getChildren()) {
    // The flying heart has no tag, so it is found by its z order.
    if (child->getZOrder() == 33) flying = child.get();
  }
  ASSERT_NE(flying, nullptr);
  auto* model = dynamic_cast<engine::Sprite*>(node(p, 15));
  // Three hearts leave the fifth icon empty. Copying its cut rectangle would make the flying heart
  // invisible, so the size has to come from the whole texture.
  EXPECT_FLOAT_EQ(model->getTextureRect().size.height, 0);
  const engine::Size whole = model->getTexture()->getContentSize();
  // The copy hangs on the page itself while the icon lies in the content layer, so the layer's
  // scale has to be multiplied in for both to look equally large. The qualified call takes Node's
  // own getScaleY.
  EXPECT_FLOAT_EQ(
      flying->getContentSize().height * flying->getScaleY(),
      whole.height * model->getScaleY() * p.getContentLayer()->engine::Node::getScaleY());
  tick(60);  // 1.5 s: still flying or swelling
  EXPECT_EQ(menu_.calls.size(), 1u);
  tick(20);  // past 1.71 s
  EXPECT_EQ(menu_.calls, (std::vector<std::string>{"pay life", "play"}));
  EXPECT_EQ(page_, nullptr);
  // More time passes without the page, to show that the round is entered only once.
  tick(10);
  EXPECT_EQ(menu_.calls.size(), 2u);
}

TEST_F(SelectGoodsTest, ButtonsReachTheMenuOnlyWithADelegate) {
  ZVSelectGoods& p = page();
  for (int tag : {10, 26, 56, 59}) tapOn(p, node(p, tag));
  EXPECT_EQ(menu_.calls, (std::vector<std::string>{"hearts", "slots", "settings", "help"}));
  p.setSelGoodsDelegate(nullptr);
  const size_t before = requestsSent();
  // Start, tag 52, is pressed as well: with nobody to enter the round, it must not send a
  // purchase.
  for (int tag : {10, 26, 56, 59, 52}) tapOn(p, node(p, tag));
  EXPECT_EQ(menu_.calls.size(), 4u);
  EXPECT_EQ(requestsSent(), before);
}

}  // namespace
