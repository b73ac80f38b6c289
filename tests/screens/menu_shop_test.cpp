// Every way into the shop from the main menu, and the shop's own requests to the menu.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "screens/logic_main_menu.h"
#include "screens/menu_frame_fixture.h"

namespace {

// Drives a live main menu through its own callbacks and checks that three things stay in step: the
// shop getShop() returns, the status in detailStatus and the visibility of the pages. SetUp builds
// the menu on the fixture's status and data. The tests then call the menu directly, without
// touches, and read the result back through getShop() and status_.
class MenuShopTest : public MenuFrameTest {
 protected:
  void SetUp() override {
    MenuFrameTest::SetUp();
    user()->setUserNick("Buyer");  // known: the menu does not log in
    menu_ = engine::makeRef<LogicMainMenu>();
    ASSERT_TRUE(menu_->init(nullptr, &status_, data_.get()));
    scene().addChild(menu_.get());
  }
  // The menu holds a raw pointer to the data manager, so it leaves the scene and is released
  // before the base class ends the director and destroys that manager.
  void TearDown() override {
    menu_->removeFromParent(true);
    menu_.reset();
    MenuFrameTest::TearDown();
  }
  engine::RefPtr<LogicMainMenu> menu_;
};

TEST_F(MenuShopTest, EveryWayInOpensTheShopOnItsFace) {
  struct WayIn {
    const char* name;
    std::function<void(LogicMainMenu&)> open;
    // The expected detail status, which the shop's face reports too: 15 diamonds, 16 gold, 17
    // lives, 18 item slots.
    int face;
  };
  const WayIn ways[] = {
      {"top bar diamonds",
       [](LogicMainMenu& m) { m.ZVUIButtonCallBack(m.getTopBar(), nullptr, 2); }, 15},
      {"top bar gold", [](LogicMainMenu& m) { m.ZVUIButtonCallBack(m.getTopBar(), nullptr, 43); },
       16},
      {"item page diamonds", [](LogicMainMenu& m) { m.SG_EnterBuyDiamondFrame(); }, 15},
      {"item page gold", [](LogicMainMenu& m) { m.SG_EnterBuyGoldFrame(); }, 16},
      {"item page lives", [](LogicMainMenu& m) { m.SG_EnterBuyHeartFrame(); }, 17},
      {"item page slots", [](LogicMainMenu& m) { m.SG_EnterBuyGoodsMaxFrame(); }, 18},
      {"contest page lives", [](LogicMainMenu& m) { m.NM_EnterBuyHeartFrame(); }, 17},
      {"dialog 2", [](LogicMainMenu& m) { m.ZVDialogClickButtonCallback(2, 1); }, 15},
      {"dialog 3", [](LogicMainMenu& m) { m.ZVDialogClickButtonCallback(3, 1); }, 16},
      {"dialog 4", [](LogicMainMenu& m) { m.ZVDialogClickButtonCallback(4, 1); }, 17},
      {"dialog 5", [](LogicMainMenu& m) { m.ZVDialogClickButtonCallback(5, 1); }, 18},
  };
  // All the ways share one menu, so each pass has to close its shop and get back to the default
  // status, or the next pass would start with a shop already open.
  for (const WayIn& way : ways) {
    way.open(*menu_);
    tick(1);
    ASSERT_NE(menu_->getShop(), nullptr) << way.name;
    EXPECT_EQ(menu_->getShop()->face().detailStatus(), way.face) << way.name;
    EXPECT_EQ(status_.detailStatus, way.face) << way.name;
    EXPECT_FALSE(menu_->getPageContainer()->isVisible()) << way.name;
    menu_->ZVDialogClose(menu_->getShop());
    tick(1);
    EXPECT_EQ(menu_->getShop(), nullptr) << way.name;
    EXPECT_EQ(status_.detailStatus, kDetailStatusDefault) << way.name;
    EXPECT_TRUE(menu_->getPageContainer()->isVisible()) << way.name;
  }
  menu_->ZVDialogClickButtonCallback(2, 0);  // the dialog's other button
  EXPECT_EQ(menu_->getShop(), nullptr);
}

TEST_F(MenuShopTest, ARoundWithoutLivesComesBackToTheShopOnLives) {
  menu_->removeFromParent(true);
  // The statuses are set before init, and no frame runs before the check, so the shop has to be
  // open as soon as the new menu is built and in the scene.
  status_.subStatus = kSubStatusMenuItemPage;
  status_.detailStatus = kDetailStatusBuyHearts;
  menu_ = engine::makeRef<LogicMainMenu>();
  ASSERT_TRUE(menu_->init(nullptr, &status_, data_.get()));
  scene().addChild(menu_.get());
  ASSERT_NE(menu_->getShop(), nullptr);
  EXPECT_EQ(menu_->getShop()->face().detailStatus(), 17);
}

// Too few diamonds in a shop on gold: the shop on diamonds replaces it, and the old one is
// released only after its own call has returned.
TEST_F(MenuShopTest, TooFewDiamondsReplaceTheShopWithItsDiamondFace) {
  // The offer's last number, 5, is above the 2 diamonds the player gets below, so the purchase
  // cannot go through.
  std::vector<DiamondBuyGoodsData> offers{{102, 1000, 5}};
  std::vector<DiamondBuyGoodsData*> list{&offers[0]};
  data_->SetShopList(list, 0);
  user()->setDiamondCnt(2);
  menu_->enterBuyGoldUIFrame();
  ZVPopBuy* gold = menu_->getShop();
  ASSERT_NE(gold, nullptr);
  gold->ZVTableViewClickCellButtonByIdx(gold->getList(), 0, 12);
  // The click may have replaced the shop, so from here on the test asks the menu for the current
  // one and leaves the old pointer alone.
  ASSERT_NE(menu_->getShop(), nullptr);
  EXPECT_EQ(menu_->getShop()->face().detailStatus(), 15);
  EXPECT_EQ(status_.detailStatus, 15);
  tick(2);
  EXPECT_EQ(menu_->getShop()->face().detailStatus(), 15);
  EXPECT_EQ(user()->getDiamondCnt(), 2);
}

TEST_F(MenuShopTest, AShopListThatArrivesFillsTheOpenShop) {
  // Without a stored list the shop opens empty, which is why row 0 is null at first.
  data_->RemoveShopList(2);
  menu_->enterBuyGoodsMaxUIFrame();
  ZVPopBuy* shop = menu_->getShop();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->getList()->GetShowCellByIndex(0), nullptr);
  std::vector<DiamondBuyGoodsData> offers{{301, 4, 30}, {302, 5, 55}};
  std::vector<DiamondBuyGoodsData*> list{&offers[0], &offers[1]};
  game_.logic->ReceiveShopListByType(list, 2);  // no menu logic in the manager: tell the menu here
  menu_->ReceiveShopListScuess(2);
  // Read through the pointer taken before the list came: the open shop is filled in place. Index 1
  // is the second of the two offers.
  EXPECT_NE(shop->getList()->GetShowCellByIndex(1), nullptr);
}

}  // namespace
