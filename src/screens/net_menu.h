#pragma once
// The contest page, page 0 of the main menu (sub-status -9), built from "XianShiBiSai.zvui":
// the lives, the weekly contest's time left in days and hours, the diamonds of the first
// three places, the ranking list (medals for the first three, photos, nicknames, scores) and
// the player's own place, photo, nickname and score. It asks for the ranking (2011, at most
// every 120 s unless forced) and the rewards (2010), downloads the players' photos once per
// version (9002), and reaches the menu through ZVNetMenuDelegate. Main thread only.

#include <string>

#include "screens/pop_up_frame.h"
#include "screens/rules/ranking_throttle.h"
#include "ui/table_view.h"

class DataManager;
struct GameStatus;
struct NetUserInfo;

namespace engine {
class Texture2D;
}

class ZVLabel;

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

class ZVNetMenu : public ZVDialogFrameBase, public ZVTableViewDelegate {
 public:
  // Nicknames on the ranking are cut to this many columns (a Chinese character takes two).
  static constexpr int kNicknameColumns = 8;

  ZVNetMenu();
  // Builds the page from the data manager's contest layout (not owned; it must outlive the
  // page). When the player is logged in, asks for the ranking (forced) and the rewards.
  virtual bool initWithDataMgr(DataManager* dataManager, GameStatus* status);
  void setNetMenuDelegate(ZVNetMenuDelegate* delegate) { netDelegate_ = delegate; }  // not owned

  // The page's clock (seconds, from the tick's dt), for the ranking throttle.
  void updateStatus(float dt) { throttle_.advance(dt); }
  // Request 2011 for the ranking; unless forced, not within 120 s of the last one.
  void SendGetTopUserList(bool force);
  // Request 2010 for the weekly rewards.
  void SendGetTopReward();
  // Request 9002 for a player's photo; nothing for an address of 10 characters or fewer.
  void SendGetPlayerHeadImg(long long uid, std::string url, int version);
  // The lives display: the hearts, the one refilling, and the time to the next.
  void updateHeartShow();
  // The player's own place (or "1W+" from 10,001), photo, nickname and contest score.
  void updateMineInfoShow();
  // The days and hours left of the weekly contest, from the data manager's countdown.
  void updateOneWeekGameTimeCD();
  // The diamonds of the first three places (all 0 while fewer than three are known).
  void updateOneWeekTopReward();
  // Fills the ranking list again from its first row.
  void reloadTableViewCellUI();
  // A photo arrived for `uid` (null: nothing happens): the own photo button or the ranking
  // row shows it, and its version counts as fetched, so it is not downloaded again.
  void ChangeHeadImg(engine::Texture2D* texture, long long uid);

  // A nickname cut to `columns` with ".." when longer.
  static std::string rankingNickname(const std::string& nickname, int columns = kNicknameColumns);
  // Writes `nickname` into `label`, cut with ".." only where it would pass `right` (world x).
  static void showRankingNickname(ZVLabel* label, const std::string& nickname, float right);

  // Touches: to the frame, then the list (a horizontal page drag ends the list's own
  // scrolling); an end to the list first.
  void DlbTouchBegan(const engine::Vec2& point) override;
  void DlbTouchMoved(const engine::Vec2& now, const engine::Vec2& previous) override;
  void DlbTouchEnded(const engine::Vec2& now, const engine::Vec2& previous) override;
  // Buttons: 7 own photo (the photo picker), 10 lives, 52 play, 56 share, 59 inbox.
  void ZVUIButtonCallBack(ZVUILayer* layer, engine::Node* node, int tag) override;

  // The ranking list.
  engine::RefPtr<ZVTableViewCell> ZVTableViewCreateNewCellByIdx(ZVTableView* table,
                                                                int index) override;
  void ZVTableViewShowToExistCellByIdx(ZVTableView* table, ZVTableViewCell* cell) override;
  void ZVTableViewCellByIdx(ZVTableView* table, int index, std::string& key) override;
  int ZVTableViewShowCellCount(ZVTableView* table) override;
  void ZVTableViewClickCell(ZVTableView* table, ZVTableViewCell* cell) override {}
  void ZVTableViewClickCellButtonByIdx(ZVTableView* table, int index, int buttonTag) override {}

  ZVTableView* getTableView() const { return table_.get(); }

 private:
  void buildList();
  void changeTableViewCellInfo(ZVTableViewCell* cell);
  void showPhoto(ZVTableViewCell* cell, engine::Texture2D* texture);
  void showOwnPhoto(engine::Texture2D* texture);
  NetUserInfo* rankingEntry(int index) const;

  DataManager* dataManager_ = nullptr;
  ZVNetMenuDelegate* netDelegate_ = nullptr;
  engine::RefPtr<ZVTableView> table_;
  engine::Rect tableRect_;
  engine::Size cellSize_;
  // Where a copy of the row template goes in its cell, and the photo's size on the row.
  engine::Vec2 rowOffset_;
  engine::Size rowScale_{1, 1};
  engine::Size photoSize_;
  float scoreHeight_ = 0;
  int heartsSeen_ = 0;
  RankingThrottle throttle_;
};
