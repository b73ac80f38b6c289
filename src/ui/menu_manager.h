#pragma once
// A plain layer whose children are menu items. It takes no touches from the engine: its owner
// hands it points already in the manager's node space. A press is accepted only when more
// than 0.1 s have passed since the manager last accepted one; the time is the manager's own,
// summed from the ticks' dt while it is in the running scene.

#include "engine/layer.h"
#include "ui/menu_item.h"

class ZVMenuManager;

// The course of a touch on a manager's items. Every operation does nothing by default.
class ZVMenuMgrDelegate {
 public:
  virtual ~ZVMenuMgrDelegate() = default;
  virtual void ZVMenuItemBeganClicked(ZVMenuManager* manager, ZVMenuItem* item) {}
  virtual void ZVMenuItemMoving(ZVMenuManager* manager, ZVMenuItem* item, bool inside,
                                engine::Vec2 point) {}
  virtual void ZVMenuItemMoveOn(ZVMenuManager* manager, ZVMenuItem* item) {}
  virtual void ZVMenuItemMoveOut(ZVMenuManager* manager, ZVMenuItem* item) {}
  virtual void ZVMenuItemMoveEndOn(ZVMenuManager* manager, ZVMenuItem* item) {}
  virtual void ZVMenuItemMoveEndOut(ZVMenuManager* manager, ZVMenuItem* item) {}
};

class ZVMenuManager : public engine::Layer {
 public:
  // delegate: not owned, may be null.
  static engine::RefPtr<ZVMenuManager> create(ZVMenuMgrDelegate* delegate);

  virtual bool init(ZVMenuMgrDelegate* delegate);
  void setDelegate(ZVMenuMgrDelegate* delegate) { delegate_ = delegate; }

  // 0 for null or an item that already has a parent; else adds it under `tag` with its index
  // value = the number of children that already have this tag, and returns 1.
  int AddMenuItem(ZVMenuItem* item, int tag);
  void RemoveAllMenuItem();
  // The index-th child (from 0, in child order) with this tag, or null.
  ZVMenuItem* GetMenuItemByTag(int tag, int index) const;
  void HideMenuItemByTag(int tag, int index);
  void ShowMenuItemByTag(int tag, int index);
  bool IsMenuItemVisableByTag(int tag, int index) const;
  bool IsMenuItemExistByTag(int tag, int index) const;
  bool GetMenuItemEnableByTag(int tag, int index) const;
  void SetMenuItemEnable(bool enable, int tag, int index);
  void RemoveMenuItemByTag(int tag, int index);

  // Off also unpresses and forgets the current item.
  void SetEnableTouchManage(bool enable);
  bool GetEnableTouchManage() const { return touchOn_; }

  // The topmost visible, enabled item with a tag of 0 or more whose touch rectangle holds
  // the point; null when this manager or an ancestor is hidden.
  ZVMenuItem* ItemInLocation(engine::Vec2 point) const;

  // The touch steps; points in the manager's node space. Began: true when an item was hit.
  // Moved: whether the point is still on the pressed item. Ended: whether it ended on it.
  bool touchMenuItemBeganByPoint(engine::Vec2 point);
  bool touchMenuItemMovedByPoint(engine::Vec2 point);
  bool touchMenuItemEndedByPoint(engine::Vec2 point);

  ZVMenuItem* currentItem() const { return current_.get(); }
  void update(float dt) override;
  void onEnter() override;

 private:
  using engine::Layer::init;

  ZVMenuMgrDelegate* delegate_ = nullptr;
  engine::RefPtr<ZVMenuItem> current_;
  double clock_ = 0;                 // seconds this manager has run
  double lastAcceptedPress_ = -1e9;  // so the first press is always accepted
  bool accepted_ = false;
  bool touchOn_ = true;
};
