#pragma once
// The message pop-up, built from "YouXiBangZhu.zvui" in one of two faces: the inbox
// (detail status 13) lists the award mails the data manager holds, newest first, and asks the
// server for the next ten (request 2012) when its last row comes into view; with no mail it
// says so. The help (detail status 12) shows the game's rules and the contact line. The close
// button (3) and the confirm button (52) close it. Main thread only.

#include <string>

#include "screens/pop_up_frame.h"
#include "screens/rules/list_paging.h"
#include "ui/table_view.h"

class DataManager;

class ZVPopMsgInfo : public ZVDialogFrameBase, public ZVTableViewDelegate {
 public:
  // Builds the inbox (`inbox` true) or the help from the data manager's help layout (not
  // owned; it must outlive the pop-up). An inbox without mails held asks for the first page.
  virtual bool initWithData(DataManager* dataManager, bool inbox);
  bool isInbox() const { return inbox_; }

  // Request 2012 for the mails from `startIndex` on.
  void SendGetEmailListInfo(long long account, int startIndex);
  // The menu has stored a reply to 2012 (or been told of its failure): the list shows what
  // is held now and the next page may be asked for.
  void ReceiveGetEmailEnd(int result);

  // Touches: to the frame, then the list; an end to the list first.
  void DlbTouchBegan(const engine::Vec2& point) override;
  void DlbTouchMoved(const engine::Vec2& now, const engine::Vec2& previous) override;
  void DlbTouchEnded(const engine::Vec2& now, const engine::Vec2& previous) override;
  // Buttons: 3 and 52 close.
  void ZVUIButtonCallBack(ZVUILayer* layer, engine::Node* node, int tag) override;

  // The mail list (inbox only).
  engine::RefPtr<ZVTableViewCell> ZVTableViewCreateNewCellByIdx(ZVTableView* table,
                                                                int index) override;
  void ZVTableViewShowToExistCellByIdx(ZVTableView* table, ZVTableViewCell* cell) override;
  void ZVTableViewCellByIdx(ZVTableView* table, int index, std::string& key) override;
  int ZVTableViewShowCellCount(ZVTableView* table) override;
  void ZVTableViewClickCell(ZVTableView* table, ZVTableViewCell* cell) override {}
  void ZVTableViewClickCellButtonByIdx(ZVTableView* table, int index, int buttonTag) override {}

  ZVTableView* getTableView() const { return table_.get(); }
  const ListPaging& getPaging() const { return paging_; }

 private:
  void showHelp();
  // One line of text in the frame, lowered from `fontSize` until it fits inside the frame.
  void setTextLine(int tag, const std::string& text, float fontSize);
  void buildInbox();
  // The empty-inbox line shows while no mail is held and none is on its way.
  void updateEmptyShow();
  void changeTableViewCellInfo(ZVTableViewCell* cell);
  // A row came into view: the last one may ask for the next page.
  void rowShown(int index);

  DataManager* dataManager_ = nullptr;
  bool inbox_ = false;
  engine::RefPtr<ZVTableView> table_;
  engine::Size cellSize_;
  ListPaging paging_;
  // The empty-inbox line's size, taken once from the layout's first rule line.
  float emptyFontSize_ = 0;
};
