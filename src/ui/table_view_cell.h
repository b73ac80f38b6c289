#pragma once
// One row of a ZVTableView. Its anchor is its top-left corner. A row may hold buttons in one
// menu manager; it passes them the touches its table gives it, and releases a pressed button
// without acting once the finger has moved 2 units or more.

#include <string>

#include "engine/node.h"
#include "ui/menu_manager.h"

class ZVTableViewCell;

// The table's side of its rows: a button in a row was released.
class ZVTableViewCellDelegate {
 public:
  virtual ~ZVTableViewCellDelegate() = default;
  virtual void cellButtonReleased(ZVTableViewCell* cell, ZVMenuItem* button) {}
};

class ZVTableViewCell : public engine::Node {
 public:
  static engine::RefPtr<ZVTableViewCell> create();
  bool init() override;

  int getIndex() const { return index_; }
  void setIndex(int index) { index_ = index; }
  const std::string& getKey() const { return key_; }
  void setKey(const std::string& key) { key_ = key; }
  engine::Size getRowSize() const { return rowSize_; }
  void setRowSize(engine::Size size) { rowSize_ = size; }
  void setOwner(ZVTableViewCellDelegate* owner) { owner_ = owner; }
  // 0: a touch on one of this row's buttons does not scroll the list.
  int16_t getButtonMoveType() const { return buttonMoveType_; }
  void setButtonMoveType(int16_t type) { buttonMoveType_ = type; }
  ZVMenuManager* getMenuManager() const { return manager_.get(); }

  // Depth-first below this cell: a child's subtree before the next child. Null when none.
  engine::Node* GetChildNodeByTag(int tag) const;
  // Takes the row's buttons: nothing when it has some already; null makes an empty manager
  // on the cell; otherwise every item's release is reported to the table.
  void StartToUseCellBtn(ZVMenuManager* manager);

  // Touches from the table (world points). Began: whether a button took it.
  bool cellTouchBegan(engine::Vec2 point);
  void cellTouchMoved(engine::Vec2 now, engine::Vec2 before);
  void cellTouchEnded(engine::Vec2 point);

 private:
  using engine::Node::init;
  void buttonReleased(ZVMenuItem* item);

  int index_ = -1;
  std::string key_;
  engine::Size rowSize_;
  ZVTableViewCellDelegate* owner_ = nullptr;
  engine::RefPtr<ZVMenuManager> manager_;
  int16_t buttonMoveType_ = 0;
  float dragDistance_ = 0;
  bool counting_ = false;
};
