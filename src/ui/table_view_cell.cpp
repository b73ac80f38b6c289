/*
 * Adds up how far a touch has moved over a row and passes it to the row's menu manager, whose
 * button releases go on to the owner. Began restarts the sum, moves add to it, and reaching the
 * limit ends the press at a far point. A row without a manager takes no touch.
 */
#include "ui/table_view_cell.h"

#include <cmath>

namespace {
constexpr float kDragCancel = 2.0f;
const engine::Vec2 kNowhere{-1000, -1000};

engine::Node* findBelow(const engine::Node* node, int tag) {
  for (const auto& child : node->getChildren()) {
    if (child->getTag() == tag) return child.get();
    if (engine::Node* found = findBelow(child.get(), tag)) return found;
  }
  return nullptr;
}
}  // namespace

engine::RefPtr<ZVTableViewCell> ZVTableViewCell::create() {
  auto cell = engine::makeRef<ZVTableViewCell>();
  return cell->init() ? cell : nullptr;
}

bool ZVTableViewCell::init() {
  if (!engine::Node::init()) return false;
  setAnchorPoint({0, 1});
  return true;
}

engine::Node* ZVTableViewCell::GetChildNodeByTag(int tag) const { return findBelow(this, tag); }

void ZVTableViewCell::StartToUseCellBtn(ZVMenuManager* manager) {
  if (manager_) return;
  if (!manager) {
    manager_ = ZVMenuManager::create(nullptr);
    addChild(manager_.get());
    return;
  }
  // Unlike the empty manager above, this one is kept but not added as a child here.
  manager_ = manager;
  for (const auto& child : manager->getChildren()) {
    if (auto* item = dynamic_cast<ZVMenuItem*>(child.get())) {
      item->SetTouchEndedTarget(this, &ZVTableViewCell::buttonReleased);
    }
  }
}

void ZVTableViewCell::buttonReleased(ZVMenuItem* item) {
  if (owner_) owner_->cellButtonReleased(this, item);
}

bool ZVTableViewCell::cellTouchBegan(engine::Vec2 point) {
  dragDistance_ = 0;
  counting_ = true;
  return manager_ && manager_->touchMenuItemBeganByPoint(manager_->convertToNodeSpace(point));
}

void ZVTableViewCell::cellTouchMoved(engine::Vec2 now, engine::Vec2 before) {
  if (!manager_) return;
  if (counting_) {
    const engine::Vec2 d = now - before;
    // The length of the path counts, not the distance from the start: 1 unit out and 1 unit back
    // make 2 and cancel the press.
    dragDistance_ += std::sqrt(d.x * d.x + d.y * d.y);
    if (dragDistance_ >= kDragCancel) {
      // A drag, not a press: let the button go without acting.
      counting_ = false;
      manager_->touchMenuItemEndedByPoint(kNowhere);
      return;
    }
  }
  manager_->touchMenuItemMovedByPoint(manager_->convertToNodeSpace(now));
}

void ZVTableViewCell::cellTouchEnded(engine::Vec2 point) {
  if (manager_) manager_->touchMenuItemEndedByPoint(manager_->convertToNodeSpace(point));
}
