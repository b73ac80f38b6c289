#pragma once
// The shop: one pop-up frame on "GouMaiJinBi.zvui" whose face the detail status chooses (15
// diamonds for money, 16 gold, 17 lives, 18 item slots; ShopFace says what each lists). A row's
// buy button starts a store purchase (face 15, with loading overlay 2) or exchanges diamonds at
// once, reporting the exchange to the server (2006, 2008, 2014) whose reply confirms it. Too few
// diamonds ask the delegate for the diamond face instead. The whole window counts as inside,
// so the shop closes only through its close button (tag 3). Main thread only.

#include "logic/game_status.h"
#include "screens/pop_up_frame.h"
#include "screens/shop_face.h"
#include "ui/table_view.h"

class DataManager;

// The main menu's side of the shop. Every operation does nothing by default.
class ZVPopBuyDelegate {
 public:
  virtual ~ZVPopBuyDelegate() = default;
  // The item slot maximum changed: the item page refreshes its carried and maximum items.
  virtual void PB_UpdateSelGoodsMax() {}
  // The heart count changed: the pages refresh their lives.
  virtual void PB_UpdateRedHeart() {}
  // Too few diamonds for an exchange: open the shop on its diamond face. The delegate may
  // remove and release the calling shop; the shop touches nothing of itself afterwards.
  virtual void PB_EnterBuyDiamondFrame() {}
};

class ZVPopBuy : public ZVDialogFrameBase, public ZVTableViewDelegate {
 public:
  // Tags of the layout.
  static constexpr int kRowTemplateTag = 0;
  static constexpr int kListAreaTag = 1;
  static constexpr int kPriceIconTag = 2;
  static constexpr int kCloseTag = 3;
  static constexpr int kGroupNumberTag = 7;
  static constexpr int kOfferIconTag = 10;
  static constexpr int kQuantityTag = 11;
  static constexpr int kBuyButtonTag = 12;
  static constexpr int kBuyTextTag = 15;
  static constexpr int kPriceTag = 16;
  static constexpr int kTitleTag = 19;
  static constexpr int kTelephoneTag = 37;
  static constexpr int kServiceWordTag = 60;
  static constexpr int kPlayerWordTag = 61;
  static constexpr int kWebsiteWordTag = 62;
  static constexpr int kListZOrder = 11;

  // Builds the shop from the data manager's buy layout on the face of `status`'s detail status
  // (the status is copied). Both are required; the data manager is not owned and must outlive
  // the shop. False when either is missing or the layout cannot be shown.
  virtual bool initWithDataMgr(DataManager* dataManager, GameStatus* status);

  // Not owned; null: the shop's requests to the menu are dropped.
  void setPopBuyDelegate(ZVPopBuyDelegate* delegate) { buyDelegate_ = delegate; }
  ZVPopBuyDelegate* getPopBuyDelegate() const { return buyDelegate_; }
  const ShopFace& face() const { return face_; }
  // The offer list (a child at z 11); null before initialisation.
  ZVTableView* getList() const { return list_.get(); }

  // Reloads the list from its first row; the menu calls it when a shop list or the store
  // offers arrive.
  void RefeshDataList();

  // The exchange requests, each with the offer's id: 2006 gold, 2008 lives, 2014 item slots.
  void SendExchagneGoldsByGoldID(int id);
  void SendExchagneHeartByHeartID(int id);
  void SendExchagneBagByBagID(int id);

  // Touches go to the frame and to the list (the list first when the touch ends).
  void DlbTouchBegan(const engine::Vec2& point) override;
  void DlbTouchMoved(const engine::Vec2& now, const engine::Vec2& previous) override;
  void DlbTouchEnded(const engine::Vec2& now, const engine::Vec2& previous) override;
  void ShowDialogEnd() override;

  // The list's delegate: one row per offer of the face.
  engine::RefPtr<ZVTableViewCell> ZVTableViewCreateNewCellByIdx(ZVTableView* table,
                                                                int index) override;
  void ZVTableViewShowToExistCellByIdx(ZVTableView* table, ZVTableViewCell* cell) override;
  void ZVTableViewCellByIdx(ZVTableView* table, int index, std::string& key) override;
  int ZVTableViewShowCellCount(ZVTableView* table) override;
  void ZVTableViewClickCell(ZVTableView* table, ZVTableViewCell* cell) override {}
  // A row's buy button was released: buys that row's offer.
  void ZVTableViewClickCellButtonByIdx(ZVTableView* table, int index, int buttonTag) override;

 private:
  void showTexts();
  bool buildList();
  void fillRow(ZVTableViewCell* cell);
  void buyForMoney(int row);
  void exchange(int row);
  void openNextSlotRow(int row);
  void sendExchange(int messageId, int offerId);

  DataManager* dataManager_ = nullptr;
  engine::RefPtr<ZVTableView> list_;
  GameStatus status_;
  ZVPopBuyDelegate* buyDelegate_ = nullptr;
  ShopFace face_{kDetailStatusDefault};
  // Read when the list is loaded; a reply that changes them arrives with RefeshDataList.
  std::vector<ShopOffer> offers_;
};
