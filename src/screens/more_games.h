#pragma once
// The recommended-apps page, page 2 of the main menu (sub-status -7), built from
// "TuiJian.zvui": the apps the data manager holds, each with its icon (downloaded once,
// request 9000), name, description and a download button that opens its store page and
// reports the first download of each app (1011, whose reward the menu shows). The list comes
// five apps a page (1010); the next page is asked for when the last row comes into view, and
// the refresh button asks for the list again from its start. Main thread only.

#include <set>
#include <string>

#include "screens/pop_up_frame.h"
#include "screens/rules/list_paging.h"
#include "ui/table_view.h"

class DataManager;
struct GameStatus;
struct RecommendAppInfo;

class ZVMoreGames : public ZVDialogFrameBase, public ZVTableViewDelegate {
 public:
  // The download code the report of a pressed download button carries.
  static constexpr int kDownloadStarted = 1;

  ZVMoreGames();
  // Builds the page from the data manager's apps layout (not owned; it must outlive the page).
  virtual bool initWithDataMgr(DataManager* dataManager, GameStatus* status);
  // Request 1010 for the apps from `startIndex` on.
  void SendRequestApplist(int startIndex);
  // The page is being scrolled to: ask for the first apps unless some are held.
  void StartIntoRecommendList();
  // The held list changed (a page arrived, or the list was dropped): the rows show it and the
  // next page may be asked for.
  void StartToRefreshList();
  // The icon of app `appId`, downloaded from `address`, is on disk: its row shows it.
  void ShowOneAppIcon(int appId, const std::string& address);
  // Where the icon of `appId` is kept: "Icon<id>.png" in the temporary directory.
  static std::string iconPath(int appId);

  // Touches: to the frame, then the list (a horizontal page drag ends the list's own
  // scrolling); an end to the list first.
  void DlbTouchBegan(const engine::Vec2& point) override;
  void DlbTouchMoved(const engine::Vec2& now, const engine::Vec2& previous) override;
  void DlbTouchEnded(const engine::Vec2& now, const engine::Vec2& previous) override;
  // Buttons: 52 refresh.
  void ZVUIButtonCallBack(ZVUILayer* layer, engine::Node* node, int tag) override;

  // The app list.
  engine::RefPtr<ZVTableViewCell> ZVTableViewCreateNewCellByIdx(ZVTableView* table,
                                                                int index) override;
  void ZVTableViewShowToExistCellByIdx(ZVTableView* table, ZVTableViewCell* cell) override;
  void ZVTableViewCellByIdx(ZVTableView* table, int index, std::string& key) override;
  int ZVTableViewShowCellCount(ZVTableView* table) override;
  void ZVTableViewClickCell(ZVTableView* table, ZVTableViewCell* cell) override {}
  // The download button (13) of row `index`: the store page opens, and the first press on
  // an app reports its download.
  void ZVTableViewClickCellButtonByIdx(ZVTableView* table, int index, int buttonTag) override;

  ZVTableView* getTableView() const { return table_.get(); }
  const ListPaging& getPaging() const { return paging_; }

 private:
  void buildList();
  void changeTableViewCellInfo(ZVTableViewCell* cell);
  // The description fitted into `room` world points.
  // The refresh button while a new list is on its way: disabled, saying so.
  void setRefreshing(bool refreshing);
  void showDescription(ZVTableViewCell* cell, const std::string& description, float fontSize,
                       float room);
  RecommendAppInfo* app(int index) const;

  DataManager* dataManager_ = nullptr;
  engine::RefPtr<ZVTableView> table_;
  engine::Size cellSize_;
  engine::Size iconSize_;
  ListPaging paging_;
  // Apps whose icon has been asked for in this page's life.
  std::set<int> iconsRequested_;
};
