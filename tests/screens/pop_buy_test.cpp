// The shop pop-up on the game's own layout, with the logic manager and the message layer
// behind it (offline: requests are counted in the message layer's queue).
#include "screens/pop_buy.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/language_dictionary.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "logic/loading_mgr.h"
#include "logic/offline_game.h"
#include "platform/simple_iap.h"
#include "ui/label.h"
#include "ui/menu_item.h"

namespace {

// Writes each call down as a word, in order, so a test can compare the whole sequence with one
// vector, and an empty vector means the shop asked for nothing.
class RecordingShopDelegate : public ZVPopBuyDelegate {
 public:
  void PB_UpdateSelGoodsMax() override { calls.push_back("slots"); }
  void PB_UpdateRedHeart() override { calls.push_back("hearts"); }
  void PB_EnterBuyDiamondFrame() override {
    calls.push_back("diamond face");
    // The word is logged before the hook runs, so the record stands even when the hook replaces
    // the shop. An empty std::function would throw when called, hence the check.
    if (onDiamondFace) onDiamondFace();
  }
  std::vector<std::string> calls;
  std::function<void()> onDiamondFace;
};

// Fixture for one shop at a time. The shop gets raw pointers to the data manager, the status and
// the delegate, so it has to go before they do.
class ShopTest : public OfflineGameTest {
 protected:
  void SetUp() override {
    OfflineGameTest::SetUp();
    scene_ = engine::Scene::create();
    director().runWithScene(scene_.get());
    director().mainLoop(0);
    // Language 2 gives the English texts that the cases compare, such as "Buy gold".
    GC_ChangeGameLanguage(2);
    // The starting amounts make results easy to read: with no gold, the gold held afterwards is
    // the amount bought, and 3 slots sit just below the first slot offer, which is for 4.
    user()->setDiamondCnt(100);
    user()->setGoldCnt(0);
    user()->setRedHeartCnt(5);
    user()->setSelGoodsMax(3);
    // An offer is written as id, quantity, price in diamonds. The ids are out of order on purpose
    // for the rows: row 0 shows 102 and row 1 shows 104, as the list gives them.
    setShopList(0, {{102, 1000, 5}, {104, 2500, 11}, {101, 5000, 20}});
    setShopList(1, {{202, 1, 2}, {203, 3, 5}});
    setShopList(2, {{301, 4, 30}, {302, 5, 55}, {303, 6, 75}});
  }
  void TearDown() override {
    // The shop leaves the scene and loses its last fixture reference before the director ends and
    // the base fixture is torn down.
    if (shop_) shop_->removeFromParent(true);
    shop_.reset();
    // The loading manager is shared by the process, so an overlay raised by a purchase would
    // otherwise still be up in the next test.
    ZVLoadingMgr::shareLdMgr()->ForceStopLoading();
    director().end();
    OfflineGameTest::TearDown();
  }

  static engine::Director& director() { return engine::Director::instance(); }
  // Runs frames of 0.025 s, so tick(3) lets 0.075 s pass.
  void tick(int times) {
    for (int i = 0; i < times; ++i) director().mainLoop(0.025f);
  }
  static DataLocalUser* user() { return DataLocalUser::sharedUserData(); }
  void setShopList(int type, std::vector<DiamondBuyGoodsData> offers) {
    std::vector<DiamondBuyGoodsData*> list;
    // The loop takes references because a copy would give every entry the address of the same loop
    // variable. The addresses lead into the by-value parameter and are good only until this method
    // returns.
    for (DiamondBuyGoodsData& offer : offers) list.push_back(&offer);
    data_->SetShopList(list, type);
  }
  // Replaces the current shop with one for the given face. The status is filled in before the shop
  // is initialised with it, and the delegate is set afterwards, so nothing that happens during
  // initialisation is recorded.
  ZVPopBuy& open(int face) {
    status_.detailStatus = face;
    if (shop_) shop_->removeFromParent(true);
    shop_ = engine::makeRef<ZVPopBuy>();
    scene_->addChild(shop_.get());
    EXPECT_TRUE(shop_->initWithDataMgr(data_.get(), &status_));
    shop_->setPopBuyDelegate(&delegate_);
    return *shop_;
  }
  // Null when the list shows no cell at that index, which the helpers below check before they look
  // for a child.
  ZVTableViewCell* row(int index) { return shop_->getList()->GetShowCellByIndex(index); }
  // A missing row, a missing tag and a node of another type all read as "(none)", so a comparison
  // fails with a readable value instead of a crash.
  std::string text(int index, int tag) {
    auto* label = row(index) ? dynamic_cast<ZVLabel*>(row(index)->GetChildNodeByTag(tag)) : nullptr;
    return label ? label->getString() : "(none)";
  }
  ZVMenuItem* buyButton(int index) {
    return row(index) ? dynamic_cast<ZVMenuItem*>(row(index)->GetChildNodeByTag(12)) : nullptr;
  }
  // A row without a button counts as disabled, the same as one whose button is switched off.
  std::vector<bool> enabledButtons(int rows) {
    std::vector<bool> enabled;
    for (int i = 0; i < rows; ++i) enabled.push_back(buyButton(i) && buyButton(i)->GetEnable());
    return enabled;
  }
  // Calls the list's callback directly with the buy button's tag, 12. Touch handling is left out,
  // and with it the button's enabled state; ATapOnABuyButtonBuys takes the route through touches.
  void buy(int index) { shop_->ZVTableViewClickCellButtonByIdx(shop_->getList(), index, 12); }
  std::string title() {
    auto* label = dynamic_cast<ZVLabel*>(shop_->getContentLayer()->GetNodeByTag(19));
    return label ? label->getString() : "(none)";
  }

  RecordingShopDelegate delegate_;
  engine::RefPtr<engine::Scene> scene_;
  engine::RefPtr<ZVPopBuy> shop_;
};

TEST_F(ShopTest, EachFaceListsItsOffersWithoutThePopIn) {
  struct Case {
    int face;
    const char* title;
    int rows;
    const char* quantity;
    const char* price;
  };
  // The expected texts come from the first offer of each list: {102, 1000, 5} reads "x 1000" for
  // "5". A slot offer names the total reached, so {301, 4, 30} reads "4 item slots". Face 15 is
  // not fed by the three shop lists of SetUp.
  const Case cases[] = {{15, "Buy diamonds", 6, "x 10", "1.00"},
                        {16, "Buy gold", 3, "x 1000", "5"},
                        {17, "Buy lives", 2, "x 1", "2"},
                        {18, "Item slots", 3, "4 item slots", "30"}};
  for (const Case& c : cases) {
    open(c.face);
    // No frame runs between open() and these checks, so the list has to be visible and node 0
    // hidden as soon as initialisation returns.
    EXPECT_TRUE(shop_->getList()->isVisible()) << c.face;
    EXPECT_FALSE(shop_->getContentLayer()->GetNodeByTag(0)->isVisible()) << c.face;
    EXPECT_EQ(title(), c.title);
    EXPECT_EQ(shop_->ZVTableViewShowCellCount(shop_->getList()), c.rows);
    EXPECT_EQ(text(0, 11), c.quantity) << c.face;
    EXPECT_EQ(text(0, 16), c.price) << c.face;
    EXPECT_EQ(text(0, 15), "Buy") << c.face;
  }
}

TEST_F(ShopTest, AMoneyPriceOfSixShowsTwoDecimals) {
  // The offers are passed by address, so this one is kept in a local that outlives the shop's use
  // of it here. Its price 6.0 must read "6.00", where a diamond price of 5 reads plain "5".
  OneIapInfo six{1, 10, 6.0f};
  std::vector<OneIapInfo*> offers{&six};
  data_->SetIapItemInfos(offers);
  open(15);
  EXPECT_EQ(text(0, 16), "6.00");
}

TEST_F(ShopTest, AnotherDetailStatusListsNothing) {
  open(-20);
  EXPECT_EQ(shop_->ZVTableViewShowCellCount(shop_->getList()), 0);
  EXPECT_EQ(row(0), nullptr);
}

TEST_F(ShopTest, OffersThatArriveLaterFillTheOpenList) {
  // Face 16 reads list 0. With that list removed the shop still opens, only without rows, and
  // RefeshDataList has to pick up the new offers without a new shop.
  data_->RemoveShopList(0);
  open(16);
  EXPECT_EQ(row(0), nullptr);
  setShopList(0, {{102, 1000, 5}});
  shop_->RefeshDataList();
  EXPECT_EQ(text(0, 11), "x 1000");
}

TEST_F(ShopTest, PayingExactlyTheDiamondsHeldLeavesNone) {
  // The boundary case: 5 diamonds against a price of 5. The purchase must go through on equality
  // and leave 5 - 5 = 0.
  user()->setDiamondCnt(5);
  open(16);
  // Counted after opening, so the difference below belongs to the purchase alone.
  const size_t queued = net_.DelayedCount();
  buy(0);
  EXPECT_EQ(user()->getDiamondCnt(), 0);
  EXPECT_EQ(user()->getGoldCnt(), 1000);
  EXPECT_EQ(net_.DelayedCount(), queued + 1);
  EXPECT_TRUE(delegate_.calls.empty());
}

TEST_F(ShopTest, TooFewDiamondsOpenTheDiamondFaceAndExchangeNothing) {
  for (int face : {16, 17, 18}) {
    // One diamond is below the first price of each face: 5 for gold, 2 for lives and 30 for slots.
    user()->setDiamondCnt(1);
    // The delegate outlives the shops of this loop, so its record is emptied for each face.
    delegate_.calls.clear();
    open(face);
    const size_t queued = net_.DelayedCount();
    buy(0);
    EXPECT_EQ(delegate_.calls, std::vector<std::string>{"diamond face"}) << face;
    EXPECT_EQ(net_.DelayedCount(), queued) << face;
    EXPECT_EQ(user()->getDiamondCnt(), 1);
    EXPECT_EQ(user()->getGoldCnt(), 0);
    EXPECT_EQ(user()->getRedHeartCnt(), 5);
    EXPECT_EQ(user()->getSelGoodsMax(), 3);
  }
}

// Bought hearts are counted when the server confirms them (the logic manager does, from the
// reply), so a game killed before the reply never saved them.
TEST_F(ShopTest, LivesArePaidForAndCountedOnlyWhenTheServerConfirms) {
  open(17);
  // Row 1 is {203, 3, 5}: the diamonds drop at once from 100 to 95, while the hearts stay at 5
  // instead of going to 8. Gold, by contrast, is added at the moment of buying.
  buy(1);
  EXPECT_EQ(user()->getRedHeartCnt(), 5);
  EXPECT_EQ(user()->getDiamondCnt(), 95);
  EXPECT_TRUE(delegate_.calls.empty());
}

// With offers for 4, 5 and 6 slots, each purchase opens the next one, the last one included.
TEST_F(ShopTest, SlotOffersOpenOneAfterAnother) {
  // Exactly the sum of the three prices, 30 + 55 + 75, so the last purchase also ends on zero
  // diamonds.
  user()->setDiamondCnt(160);
  open(18);
  // The enabled row is the one whose slot count is one above the slots held: with 3 held that is
  // the offer for 4, and each purchase moves it down a row.
  EXPECT_EQ(enabledButtons(3), (std::vector<bool>{true, false, false}));
  buy(0);
  EXPECT_EQ(user()->getSelGoodsMax(), 4);
  EXPECT_EQ(enabledButtons(3), (std::vector<bool>{false, true, false}));
  buy(1);
  EXPECT_EQ(user()->getSelGoodsMax(), 5);
  EXPECT_EQ(enabledButtons(3), (std::vector<bool>{false, false, true}));
  buy(2);
  EXPECT_EQ(user()->getSelGoodsMax(), 6);
  EXPECT_EQ(user()->getDiamondCnt(), 0);
  EXPECT_EQ(enabledButtons(3), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(delegate_.calls, (std::vector<std::string>{"slots", "slots", "slots"}));
  // A shop opened afterwards offers nothing more.
  open(18);
  EXPECT_EQ(enabledButtons(3), (std::vector<bool>{false, false, false}));
}

TEST_F(ShopTest, TheDiamondFaceBuysInTheStoreBehindTheOverlay) {
  open(15);
  buy(2);
  buy(2);  // a second press before the store answers buys nothing more
  // Taking the overlay down is what lets the next press through: buy(2) pays once, its repeat is
  // dropped, and buy(3) gives the second payment.
  ZVLoadingMgr::shareLdMgr()->ForceStopLoading();
  buy(3);
  std::vector<std::vector<std::string>> payments;
  for (const auto& call : host_.callsTo("buyDiamond")) payments.push_back(call.args);
  EXPECT_EQ(payments, (std::vector<std::vector<std::string>>{{"1", "2"}, {"0", "3"}}));
  // The overlay is up again, this time for the second payment.
  EXPECT_EQ(ZVLoadingMgr::shareLdMgr()->GetLoadingType(), 2);
}

TEST_F(ShopTest, AnUnknownStoreResultChangesNothing) {
  open(15);
  buy(1);
  const size_t queued = net_.DelayedCount();
  nativePayResultCallBack(7, 1, 1);
  // Gives the logic manager a turn before the checks, so a result that waits for its loop would
  // have had its effect by now.
  logic_->MainLogicLoop(0.025f);
  EXPECT_EQ(ZVLoadingMgr::shareLdMgr()->GetLoadingType(), 2);
  EXPECT_EQ(net_.DelayedCount(), queued);
  EXPECT_EQ(user()->getDiamondCnt(), 100);
}

// A tap on a row's buy button goes through the frame to the list and its row.
TEST_F(ShopTest, ATapOnABuyButtonBuys) {
  open(16);
  ZVMenuItem* button = buyButton(1);
  ASSERT_NE(button, nullptr);
  const engine::Size size = button->getContentSize();
  // The middle is given in the button's own coordinates and converted, because the shop takes its
  // touches in world points.
  const engine::Vec2 centre = button->convertToWorldSpace({size.width / 2, size.height / 2});
  shop_->DlbTouchBegan(centre);
  shop_->DlbTouchEnded(centre, centre);
  tick(3);  // a button acts just after its release
  // Row 1 is the offer of 2500 gold for 11 diamonds, so 100 - 11 leaves 89.
  EXPECT_EQ(user()->getGoldCnt(), 2500);
  EXPECT_EQ(user()->getDiamondCnt(), 89);
}

// The menu replaces the shop when it opens the diamond face; the old shop stays whole until
// its own call returns.
TEST_F(ShopTest, TheDelegateMayReleaseTheShopThatAsksForDiamonds) {
  user()->setDiamondCnt(0);
  open(16);
  engine::RefPtr<ZVPopBuy> first = shop_;
  ZVPopBuy* raw = first.get();
  // Only shop_ and the scene still hold the shop. The hook's open(15) takes it out of the scene
  // and reassigns shop_, so both references go while the shop's own call is still running.
  first.reset();
  delegate_.onDiamondFace = [&] { open(15); };
  raw->ZVTableViewClickCellButtonByIdx(raw->getList(), 0, 12);
  EXPECT_EQ(delegate_.calls, std::vector<std::string>{"diamond face"});
  // Checks the new shop through shop_; raw must not be used once its call has returned.
  EXPECT_EQ(shop_->face().detailStatus(), 15);
}

}  // namespace
