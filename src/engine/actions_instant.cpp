/*
 * Each action works in update(), reached through ActionInstant::step() or straight from a
 * composite; those that act on a node do nothing without a target.
 */
#include "engine/actions_instant.h"

#include "engine/node.h"

namespace engine {

RefPtr<CallFunc> CallFunc::create(std::function<void()> function) {
  return RefPtr<CallFunc>(new CallFunc(std::move(function)));
}

void CallFunc::update(float) {
  // An empty function is skipped; calling it would throw.
  if (function_) function_();
}

RefPtr<CallFuncN> CallFuncN::create(std::function<void(Node*)> function) {
  return RefPtr<CallFuncN>(new CallFuncN(std::move(function)));
}

void CallFuncN::update(float) {
  if (function_ && target_) function_(target_);
}

RefPtr<Show> Show::create() { return RefPtr<Show>(new Show()); }
void Show::update(float) {
  if (target_) target_->setVisible(true);
}

RefPtr<Hide> Hide::create() { return RefPtr<Hide>(new Hide()); }
void Hide::update(float) {
  if (target_) target_->setVisible(false);
}

RefPtr<Place> Place::create(Vec2 position) { return RefPtr<Place>(new Place(position)); }
void Place::update(float) {
  if (target_) target_->setPosition(position_);
}

RefPtr<RemoveSelf> RemoveSelf::create() { return RefPtr<RemoveSelf>(new RemoveSelf()); }
void RemoveSelf::update(float) {
  // Clean-up removes the node's actions, this one included, so target_ may be null once the call
  // returns and must not be used after it.
  if (target_) target_->removeFromParent(true);
}

}  // namespace engine
