#pragma once
// The contest page, page 0 of the main menu (sub-status -9), built from "XianShiBiSai.zvui".
// It drags with the other pages and reaches the menu through ZVNetMenuDelegate. This version
// shows the page's texts, the player's own row, the weekly rewards and the time left, and
// asks for the ranking and the rewards and shows the lives; the ranking list itself is not
// drawn yet.

#include "screens/pop_up_frame.h"

class DataManager;
struct GameStatus;

class ZVNetMenuDelegate {
 public:
  virtual ~ZVNetMenuDelegate() = default;
  // The inbox button: open the inbox (detail status 13).
  virtual void NM_EnterEmailFrame() {}
  // The play button: scroll to the item page.
  virtual void NM_EnterSelectGoodsFrame() {}
  // The lives button: open the shop on lives (17).
  virtual void NM_EnterBuyHeartFrame() {}
};

class ZVNetMenu : public ZVDialogFrameBase {
 public:
  // Seconds within which a ranking request that is not forced is not sent again.
  static constexpr float kRankingInterval = 120.0f;

  // Builds the page from the data manager's contest layout (not owned, nor the status).
  virtual bool initWithDataMgr(DataManager* dataManager, GameStatus* status);
  void setNetMenuDelegate(ZVNetMenuDelegate* delegate) { netDelegate_ = delegate; }  // not owned

  // The page's clock (seconds, from the tick's dt), for the ranking throttle.
  void updateStatus(float dt) { sinceRanking_ += dt; }
  // Request 2011 for the ranking; unless forced, not within kRankingInterval of the last one.
  void SendGetTopUserList(bool force);
  // Request 2010 for the weekly rewards.
  void SendGetTopReward();
  // The lives display: the hearts, the one refilling, and the time to the next.
  void updateHeartShow();
  // The player's own place (or "1W+" from 10,001), nickname and contest score.
  void updateMineInfoShow();
  // The days and hours left of the weekly contest, from the data manager's countdown.
  void updateOneWeekGameTimeCD();
  // The diamonds of the first three places (all 0 while fewer than three are known).
  void updateOneWeekTopReward();

  void ZVUIButtonCallBack(ZVUILayer* layer, engine::Node* node, int tag) override;

 private:
  DataManager* dataManager_ = nullptr;
  ZVNetMenuDelegate* netDelegate_ = nullptr;
  float sinceRanking_ = kRankingInterval;
  bool rankingSent_ = false;
};
