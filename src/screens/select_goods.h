#pragma once
// The item page, page 1 of the main menu: the player chooses the power-up items for the next
// round (three a row), sees what they cost, how many slots they take and how many lives are
// left, and starts the round. Items are paid for locally the moment they are chosen and
// refunded when unchosen; start reports the total to the server (2004), and once the server
// agrees one life is spent, a heart flies from the lives display to the start button and the
// round begins. Built from "XuanZheDaoJu.zvui"; the menu reaches it through the operations
// below and it reaches the menu only through ZVSelGoodsDelegate. Main thread only.

#include <string>

#include "engine/sprite.h"
#include "logic/game_status.h"
#include "screens/pop_up_frame.h"
#include "ui/table_view.h"

class DataManager;
struct GameGoods;

// What the item page asks of the menu; every operation does nothing by default.
class ZVSelGoodsDelegate {
 public:
  virtual ~ZVSelGoodsDelegate() = default;
  virtual void SG_EnterHelpFrame() {}
  virtual void SG_EnterSettingFrame() {}
  virtual void SG_EnterBuyHeartFrame() {}
  virtual void SG_EnterBuyGoodsMaxFrame() {}
  // The flying heart has landed: start the round.
  virtual void SG_EnterGamePlay() {}
  virtual void SG_EnterBuyGoldFrame() {}
  virtual void SG_EnterBuyDiamondFrame() {}
  virtual void SG_CannotTouchWindows() {}
  // The server took the payment: pay one life and block the menu's touches.
  virtual void SG_ReduceOneHeart() {}
};

class ZVSelectGoods : public ZVDialogFrameBase, public ZVTableViewDelegate {
 public:
  ZVSelectGoods();

  // Builds the page from the data manager's item-selection layout (not owned; it must outlive
  // the page) and copies the status. False when the layout cannot be shown.
  virtual bool initWithDataMgr(DataManager* dataManager, GameStatus* gameStatus);
  // Nothing runs on the tick; the menu refreshes the lives display itself.
  virtual void updateStatus(float dt) {}

  // Not owned; null makes every button and reply do nothing for the menu.
  void setSelGoodsDelegate(ZVSelGoodsDelegate* delegate) { selDelegate_ = delegate; }
  ZVSelGoodsDelegate* getSelGoodsDelegate() const { return selDelegate_; }

  // The five hearts (the one being refilled filled from below) and the time to the next
  // life or the lives above five. The menu calls it every frame.
  void updateHeartShow();
  // Gold and diamond totals of the chosen items.
  void updateCostShow();
  // Chosen items of the slot maximum ("1/3"); also after a slot purchase.
  void updateGoodsMaxShow();
  // Fills every row again from the first (after a level-up, a language change, a round).
  void reloadTableViewCellUI();
  // Absolute rectangle of the start button (node 52): the menu puts its page dots below it.
  engine::Rect getStartBtnAbsRect() const;

  // Reports the chosen items' cost to the server (2004, as negative changes).
  void SendBuyItemsMsg();
  // The body SendBuyItemsMsg sends for the items chosen now.
  std::string BuyItemsMsgBody() const;
  // The server's answer to 2004, forwarded by the menu: 0 spends a life and starts the
  // flying heart; any other result changes nothing (the player may press start again).
  void ReceiveBuyItemsMsg(int result);
  // The flying heart: from the heart just spent to the start button in 1.0 s, a ring burst,
  // a 0.2 s swell and 0.51 s later the round.
  void startEffectToGamePlay();
  void startHeartOutAction(engine::Node* sprite);
  void gotoGamePlayUI();

  // Touches from the menu: to the frame, then the list (a horizontal page drag ends the
  // list's own scrolling); an end goes to the list first.
  void DlbTouchBegan(const engine::Vec2& point) override;
  void DlbTouchMoved(const engine::Vec2& now, const engine::Vec2& previous) override;
  void DlbTouchEnded(const engine::Vec2& now, const engine::Vec2& previous) override;
  // Buttons: 10 lives shop, 26 slot shop, 56 settings, 59 help, 52 start.
  void ZVUIButtonCallBack(ZVUILayer* layer, engine::Node* node, int tag) override;

  // The item list.
  engine::RefPtr<ZVTableViewCell> ZVTableViewCreateNewCellByIdx(ZVTableView* table,
                                                                int index) override;
  void ZVTableViewShowToExistCellByIdx(ZVTableView* table, ZVTableViewCell* cell) override;
  void ZVTableViewCellByIdx(ZVTableView* table, int index, std::string& key) override;
  int ZVTableViewShowCellCount(ZVTableView* table) override;
  // A tap on a card anywhere counts as a press on its item (a tap between cards does nothing).
  void ZVTableViewClickCell(ZVTableView* table, ZVTableViewCell* cell) override;
  // A press on an item: choose or unchoose it, or open the shop that would let it be chosen.
  void ZVTableViewClickCellButtonByIdx(ZVTableView* table, int index, int buttonTag) override;

  ZVTableView* getTableView() const { return table_.get(); }
  // The arrow that tells rows lie below the list's edge (shown only then).
  const engine::Sprite* getScrollHint() const { return scrollHint_.get(); }
  const engine::Rect& getTableRect() const { return tableRect_; }
  engine::Size getCellSize() const { return cellSize_; }

 private:
  // Every node of a row is set each time, so a reused row keeps nothing of its last item.
  void changeTableViewCellInfo(ZVTableViewCell* cell);
  void fillColumn(ZVTableViewCell* cell, int column, const GameGoods* goods);
  void setLabel(int tag, const std::string& text);
  // A bobbing arrow at the list's bottom edge while rows lie below it.
  void addScrollHint();
  void updateScrollHint();

  DataManager* dataManager_ = nullptr;
  GameStatus status_;
  ZVSelGoodsDelegate* selDelegate_ = nullptr;
  engine::RefPtr<ZVTableView> table_;
  engine::Rect tableRect_;
  engine::Size cellSize_;
  engine::Vec2 cellOrigin_;
  engine::Vec2 lastTouchEnd_;
  engine::RefPtr<engine::Sprite> scrollHint_;  // world point of the touch the list is finishing
};
