/*
 * Routes touch points to the menu items among a layer's children and reports the course of the
 * touch to a delegate. A press stores the topmost item that can take it in current_, moves compare
 * the point with that same item, and the release clears it. The item's selectors run here only for
 * an accepted press, a flag set at the press and read again at the release. Lookups go by tag plus
 * position among the children sharing it, and the calls that change an item do nothing when it
 * isn't found.
 */
#include "ui/menu_manager.h"

namespace {
constexpr double kPressInterval = 0.1;
}

engine::RefPtr<ZVMenuManager> ZVMenuManager::create(ZVMenuMgrDelegate* delegate) {
  auto manager = engine::makeRef<ZVMenuManager>();
  return manager->init(delegate) ? manager : nullptr;
}

bool ZVMenuManager::init(ZVMenuMgrDelegate* delegate) {
  delegate_ = delegate;
  return engine::Layer::init();
}

void ZVMenuManager::onEnter() {
  engine::Layer::onEnter();
  scheduleUpdate();
}

// While the manager isn't ticking the clock stands still, so the press interval doesn't elapse
// either.
void ZVMenuManager::update(float dt) { clock_ += dt; }

int ZVMenuManager::AddMenuItem(ZVMenuItem* item, int tag) {
  if (!item || item->getParent()) return 0;
  int sameTag = 0;
  for (const auto& child : getChildren()) {
    if (child->getTag() == tag) ++sameTag;
  }
  // Counted before the item is added: with two children already under the tag, the new one gets 2.
  // GetMenuItemByTag doesn't read this value but counts the children afresh.
  item->setIndexValue(sameTag);
  item->setTag(tag);
  addChild(item);
  return 1;
}

void ZVMenuManager::RemoveAllMenuItem() {
  current_ = nullptr;
  removeAllChildren(true);
}

ZVMenuItem* ZVMenuManager::GetMenuItemByTag(int tag, int index) const {
  int seen = 0;
  for (const auto& child : getChildren()) {
    if (child->getTag() != tag) continue;
    // A child that isn't a menu item still takes up a position, and asking for that position gives
    // null.
    if (seen++ == index) return dynamic_cast<ZVMenuItem*>(child.get());
  }
  return nullptr;
}

void ZVMenuManager::HideMenuItemByTag(int tag, int index) {
  if (ZVMenuItem* item = GetMenuItemByTag(tag, index)) item->setVisible(false);
}

void ZVMenuManager::ShowMenuItemByTag(int tag, int index) {
  if (ZVMenuItem* item = GetMenuItemByTag(tag, index)) item->setVisible(true);
}

bool ZVMenuManager::IsMenuItemVisableByTag(int tag, int index) const {
  const ZVMenuItem* item = GetMenuItemByTag(tag, index);
  return item && item->isVisible();
}

bool ZVMenuManager::IsMenuItemExistByTag(int tag, int index) const {
  return GetMenuItemByTag(tag, index) != nullptr;
}

bool ZVMenuManager::GetMenuItemEnableByTag(int tag, int index) const {
  const ZVMenuItem* item = GetMenuItemByTag(tag, index);
  return item && item->GetEnable();
}

void ZVMenuManager::SetMenuItemEnable(bool enable, int tag, int index) {
  if (ZVMenuItem* item = GetMenuItemByTag(tag, index)) item->SetEnable(enable);
}

void ZVMenuManager::RemoveMenuItemByTag(int tag, int index) {
  ZVMenuItem* item = GetMenuItemByTag(tag, index);
  if (current_ && current_->getTag() == tag) current_ = nullptr;
  if (item) removeChild(item, true);
}

void ZVMenuManager::SetEnableTouchManage(bool enable) {
  touchOn_ = enable;
  if (!enable && current_) {
    current_->UnselectedItem();
    current_ = nullptr;
    // Cleared so that a delegate which turns touches off in the middle of a press also stops the
    // selector that would follow.
    accepted_ = false;
  }
}

ZVMenuItem* ZVMenuManager::ItemInLocation(engine::Vec2 point) const {
  for (const engine::Node* n = this; n; n = n->getParent()) {
    if (!n->isVisible()) return nullptr;
  }
  const auto& children = getChildren();
  // Later children lie on top, so the search runs backwards. Items that are hidden, disabled or
  // negatively tagged are passed over, which lets one beneath them be hit.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    auto* item = dynamic_cast<ZVMenuItem*>(it->get());
    if (!item || item->getTag() < 0 || !item->isVisible() || !item->GetEnable()) continue;
    if (item->GetBound().containsPoint(point)) return item;
  }
  return nullptr;
}

bool ZVMenuManager::touchMenuItemBeganByPoint(engine::Vec2 point) {
  if (!touchOn_) return false;
  current_ = ItemInLocation(point);
  accepted_ = false;
  if (!current_) return false;
  // Holds a reference so the item outlives a delegate call that removes it.
  engine::RefPtr<ZVMenuItem> item = current_;
  item->SetSelected(true);
  item->SelectedItem();
  // After a press accepted at 5.00 s, one at 5.05 s is not accepted and doesn't move the mark, so
  // one at 5.12 s is accepted again. The refused press still selects the item and reaches the
  // delegate.
  if (clock_ - lastAcceptedPress_ > kPressInterval) {
    lastAcceptedPress_ = clock_;
    accepted_ = true;
  }
  if (delegate_) delegate_->ZVMenuItemBeganClicked(this, item.get());
  if (accepted_) item->BeganSelectorActive();
  return true;
}

bool ZVMenuManager::touchMenuItemMovedByPoint(engine::Vec2 point) {
  if (!current_) return false;
  engine::RefPtr<ZVMenuItem> item = current_;
  // Settled before the delegate is called, so nothing it changes can alter this step's result.
  const bool inside = ItemInLocation(point) == item.get();
  if (delegate_) delegate_->ZVMenuItemMoving(this, item.get(), inside, point);
  if (inside) {
    if (!item->GetIsSelected() && delegate_) delegate_->ZVMenuItemMoveOn(this, item.get());
    item->SelectedItem();
  } else {
    if (delegate_) delegate_->ZVMenuItemBeganClicked(this, item.get());
    if (item->GetIsSelected() && delegate_) delegate_->ZVMenuItemMoveOut(this, item.get());
    item->UnselectedItem();
  }
  return inside;
}

bool ZVMenuManager::touchMenuItemEndedByPoint(engine::Vec2 point) {
  if (!current_) return false;
  engine::RefPtr<ZVMenuItem> item = current_;
  const bool inside = ItemInLocation(point) == item.get();
  item->SetSelected(false);
  item->UnselectedItem();
  if (delegate_) {
    if (inside) {
      delegate_->ZVMenuItemMoveEndOn(this, item.get());
    } else {
      delegate_->ZVMenuItemMoveEndOut(this, item.get());
    }
  }
  // Needs both a release on the item and an accepted press; the flag is read after the delegate
  // has had its say.
  if (inside && accepted_) item->EndSelectorActive();
  accepted_ = false;
  current_ = nullptr;
  return inside;
}
