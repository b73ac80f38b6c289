/*
 * Keeps the scene tree and everything a node passes through it: transforms, inherited colour and
 * opacity, entering and leaving the scene, and drawing. A parent owns its children through
 * children_, sorted by z order, and each child points back with a plain parent_. Actions and
 * timers live in the director's managers, keyed by the node, and run only while running_ is set
 * and userPaused_ is not. Changes to the tree call the life cycle handlers, which may change the
 * tree again, so those walks use copies or look the child up afresh.
 */
#include "engine/node.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/renderer.h"
#include "engine/touch.h"

namespace engine {
namespace {
uint64_t nextArrival() {
  static uint64_t counter = 0;
  return ++counter;
}

// 255 is neutral and results round down: 128 with 255 stays 128, 128 with 128 gives 64. The
// product is computed as int, so it does not overflow.
uint8_t multiply(uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); }

// Shares the node's key space with schedule, so other timers must not use this name.
const std::string kUpdateKey = "engine.update";
}  // namespace

RefPtr<Node> Node::create() {
  RefPtr<Node> node = makeRef<Node>();
  node->init();
  return node;
}

Node::Node() = default;

Node::~Node() {
  // A node destroyed without cleanup must not leave call-backs that point at it.
  Director& director = Director::instance();
  director.getActionManager().removeAllActionsFromTarget(this);
  director.getScheduler().unscheduleAllForTarget(this);
  // Children that someone else still holds outlive this node, and their plain parent_ pointer must
  // not dangle.
  for (auto& child : children_) child->parent_ = nullptr;
}

bool Node::init() { return true; }

// --- tree ----------------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0); }

void Node::addChild(Node* child, int zOrder) {
  // The stored tag is passed on, so adding without a tag keeps the one the child has.
  addChild(child, zOrder, child ? child->tag_ : kInvalidTag);
}

void Node::addChild(Node* child, int zOrder, int tag) {
  assert(child && "addChild: child is null");
  assert((!child || !child->parent_) && "addChild: child already has a parent");
  // Repeats the checks because the asserts vanish in builds with NDEBUG; there a bad child is
  // ignored.
  if (!child || child->parent_ || child == this) return;
  child->tag_ = tag;
  insertChild(child, zOrder);
  child->parent_ = this;
  // The child learns its inherited colour and opacity before onEnter, so its handler sees the
  // final values.
  child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B{});
  child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
  // A parent that is not running enters this child later, from its own onEnter.
  if (running_) {
    child->onEnter();
    child->onEnterTransitionDidFinish();
  }
}

void Node::insertChild(Node* child, int zOrder) {
  child->zOrder_ = zOrder;
  child->arrival_ = nextArrival();
  // upper_bound finds the place after equal z orders, so siblings with the same value draw in the
  // order they came: adding z 0 to {0, 0, 1} inserts at index 2.
  auto pos = std::upper_bound(children_.begin(), children_.end(), zOrder,
                              [](int z, const RefPtr<Node>& n) { return z < n->zOrder_; });
  children_.insert(pos, RefPtr<Node>(child));
}

void Node::removeChild(Node* child, bool cleanup) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [&](const RefPtr<Node>& n) { return n.get() == child; });
  if (it == children_.end()) return;
  RefPtr<Node> keep = *it;  // the child may be freed once the list lets go
  if (running_) {
    child->onExitTransitionDidStart();
    child->onExit();
  }
  // Cleanup runs while parent_ is still set, so the handlers can reach the parent.
  if (cleanup) child->cleanup();
  child->parent_ = nullptr;
  // onExit handlers may have changed the list: find the child again.
  std::erase_if(children_, [&](const RefPtr<Node>& n) { return n.get() == child; });
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
  std::vector<RefPtr<Node>> leaving;
  // With the list emptied first, handlers cannot disturb this walk, and a child they add goes into
  // the new list and stays.
  leaving.swap(children_);
  for (auto& child : leaving) {
    if (running_) {
      child->onExitTransitionDidStart();
      child->onExit();
    }
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
  }
}

void Node::removeFromParent(bool cleanup) {
  // The parent may hold the last reference, in which case this node no longer exists when the call
  // returns.
  if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
  // With duplicate tags the first in drawing order wins.
  for (const auto& child : children_)
    if (child->tag_ == tag) return child.get();
  return nullptr;
}

void Node::reorderChild(Node* child, int zOrder) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [&](const RefPtr<Node>& n) { return n.get() == child; });
  if (it == children_.end()) return;
  // Erasing could free the child, so a reference is held until it is inserted again. Moving it
  // calls no exit or enter handler, and it lands after siblings of equal z order.
  RefPtr<Node> keep = *it;
  children_.erase(it);
  insertChild(child, zOrder);
}

void Node::setZOrder(int zOrder) {
  // The parent must move the node, since writing zOrder_ alone would leave the list unsorted.
  if (parent_)
    parent_->reorderChild(this, zOrder);
  else
    zOrder_ = zOrder;
}

// --- geometry ------------------------------------------------------------------------------

AffineTransform Node::nodeToParentTransform() const {
  const Vec2 pivot = getAnchorPointInPoints();
  Vec2 translation = position_;
  // The position then names the corner: with pivot (50, 50) and position (10, 20) the pivot goes
  // to (60, 70), which puts the unrotated origin at (10, 20).
  if (ignoreAnchor_) translation = translation + pivot;
  const float radians = rotation_ * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(radians), s = std::sin(radians);
  // Clockwise rotation with y up, after scaling, around the pivot.
  AffineTransform t;
  // At 90 degrees c is 0 and s is 1, so the point (1, 0) goes to (0, -1): from right to down.
  t.a = scaleX_ * c;
  t.b = -scaleX_ * s;
  t.c = scaleY_ * s;
  t.d = scaleY_ * c;
  // Chosen so that the pivot itself lands exactly on translation.
  t.tx = translation.x - (t.a * pivot.x + t.c * pivot.y);
  t.ty = translation.y - (t.b * pivot.x + t.d * pivot.y);
  return t;
}

AffineTransform Node::nodeToWorldTransform() const {
  AffineTransform t = nodeToParentTransform();
  // The order matters: concat applies its argument second, so the walk goes from the node outwards
  // to the root.
  for (const Node* p = parent_; p; p = p->parent_) t = t.concat(p->nodeToParentTransform());
  return t;
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
  return worldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
  return nodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(Vec2 worldPoint) const {
  // The result is measured from the anchor point instead of the bottom-left corner.
  return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(Vec2 nodePoint) const {
  return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch& touch) const {
  return convertToNodeSpace(touch.getLocation());
}

Rect Node::boundingBox() const {
  const AffineTransform t = nodeToParentTransform();
  const Size size = getContentSize();
  // All four corners are needed, since rotation can make any of them the extreme one: a 100 x 50
  // node turned by 90 degrees gives a box of 50 x 100 in the parent's space.
  const Vec2 corners[4] = {t.apply({0, 0}), t.apply({size.width, 0}), t.apply({0, size.height}),
                           t.apply({size.width, size.height})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vec2& p : corners) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

// --- colour --------------------------------------------------------------------------------

void Node::setColor(Color3B color) {
  color_ = color;
  // A default Color3B is white, which leaves the node's own colour unchanged when nothing is
  // inherited.
  const Color3B inherited =
      parent_ && parent_->cascadeColor_ ? parent_->displayedColor_ : Color3B{};
  updateDisplayedColor(inherited);
}

void Node::setOpacity(uint8_t opacity) {
  opacity_ = opacity;
  const uint8_t inherited = parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : 255;
  updateDisplayedOpacity(inherited);
}

void Node::updateDisplayedColor(Color3B parentColor) {
  displayedColor_ = {multiply(color_.r, parentColor.r), multiply(color_.g, parentColor.g),
                     multiply(color_.b, parentColor.b)};
  // Without cascading the children get white, so their colours no longer depend on this node's.
  const Color3B toChildren = cascadeColor_ ? displayedColor_ : Color3B{};
  for (auto& child : children_) child->updateDisplayedColor(toChildren);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
  displayedOpacity_ = multiply(opacity_, parentOpacity);
  const uint8_t toChildren = cascadeOpacity_ ? displayedOpacity_ : 255;
  for (auto& child : children_) child->updateDisplayedOpacity(toChildren);
}

void Node::setCascadeColorEnabled(bool enabled) {
  cascadeColor_ = enabled;
  // Setting the same colour again recomputes the subtree, which now inherits by the new flag.
  setColor(color_);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
  cascadeOpacity_ = enabled;
  setOpacity(opacity_);
}

// --- life cycle ----------------------------------------------------------------------------

void Node::onEnter() {
  // Set before the children enter, so that a child added by one of their handlers is entered by
  // addChild.
  running_ = true;
  applyPauseState();
  // Children may be added or removed by a child's onEnter: walk a copy.
  std::vector<RefPtr<Node>> copy = children_;
  // A child that a handler removed fails the parent test, and one it removed and added again is
  // already running, so it does not enter twice.
  for (auto& child : copy)
    if (child->parent_ == this && !child->running_) child->onEnter();
}

void Node::onEnterTransitionDidFinish() {
  std::vector<RefPtr<Node>> copy = children_;
  for (auto& child : copy)
    if (child->parent_ == this) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
  std::vector<RefPtr<Node>> copy = children_;
  for (auto& child : copy)
    if (child->parent_ == this) child->onExitTransitionDidStart();
}

void Node::onExit() {
  // Cleared first, so a child added during the exit is not entered.
  running_ = false;
  applyPauseState();
  std::vector<RefPtr<Node>> copy = children_;
  for (auto& child : copy)
    if (child->parent_ == this && child->running_) child->onExit();
}

void Node::cleanup() {
  stopAllActions();
  unscheduleAllSelectors();
  std::vector<RefPtr<Node>> copy = children_;
  for (auto& child : copy) child->cleanup();
}

// --- actions -------------------------------------------------------------------------------

Action* Node::runAction(RefPtr<Action> action) {
  if (!action) return nullptr;
  Action* raw = action.get();
  // Off the scene the action is added paused and waits for onEnter to resume it. The returned
  // pointer holds no reference, so it must not be used once the action has been released.
  Director::instance().getActionManager().addAction(std::move(action), this,
                                                    !running_ || userPaused_);
  return raw;
}

void Node::stopAllActions() {
  Director::instance().getActionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
  // An action that runs on another node is left alone.
  if (action && action->getTarget() == this)
    Director::instance().getActionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
  Director::instance().getActionManager().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
  return Director::instance().getActionManager().getActionByTag(tag, const_cast<Node*>(this));
}

size_t Node::numberOfRunningActions() const {
  return Director::instance().getActionManager().numberOfRunningActionsInTarget(
      const_cast<Node*>(this));
}

// --- timers --------------------------------------------------------------------------------

void Node::schedule(const std::string& key, TimerCallback callback, float interval, unsigned repeat,
                    float delay) {
  Director::instance().getScheduler().schedule(this, key, std::move(callback), interval, repeat,
                                               delay, !running_ || userPaused_);
}

void Node::scheduleOnce(const std::string& key, TimerCallback callback, float delay) {
  Director::instance().getScheduler().scheduleOnce(this, key, std::move(callback), delay,
                                                   !running_ || userPaused_);
}

void Node::unschedule(const std::string& key) {
  Director::instance().getScheduler().unschedule(this, key);
}

void Node::unscheduleAllSelectors() {
  Director::instance().getScheduler().unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
  return Director::instance().getScheduler().isScheduled(const_cast<Node*>(this), key);
}

void Node::scheduleUpdate() {
  // The call-back holds a plain this; the destructor's unscheduling keeps it from outliving the
  // node.
  schedule(kUpdateKey, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { unschedule(kUpdateKey); }

void Node::pauseSchedulerAndActions() {
  // Kept apart from running_, so a pause made off the scene still holds after onEnter.
  userPaused_ = true;
  applyPauseState();
}

void Node::resumeSchedulerAndActions() {
  userPaused_ = false;
  applyPauseState();
}

void Node::pauseTree() {
  pauseSchedulerAndActions();
  for (auto& child : children_) child->pauseTree();
}

void Node::resumeTree() {
  resumeSchedulerAndActions();
  // This also ends a pause that was set on a descendant alone, because each node has just the one
  // flag.
  for (auto& child : children_) child->resumeTree();
}

void Node::applyPauseState() {
  // A node's time runs only while it is in a running scene and nobody paused it, so entering
  // the scene does not undo an explicit pause.
  Director& director = Director::instance();
  if (running_ && !userPaused_) {
    director.getScheduler().resumeTarget(this);
    director.getActionManager().resumeTarget(this);
  } else {
    director.getScheduler().pauseTarget(this);
    director.getActionManager().pauseTarget(this);
  }
}

// --- drawing -------------------------------------------------------------------------------

void Node::visit(Renderer& renderer) {
  // Hides the whole subtree, not just this node's own drawing.
  if (!visible_) return;
  renderer.pushMatrix();
  renderer.multiplyMatrix(nodeToParentTransform());
  // Relies on the list being sorted: children with z -1, 0 and 2 are drawn as -1, then this node,
  // then 0 and 2 over it.
  size_t i = 0;
  for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) children_[i]->visit(renderer);
  draw(renderer);
  for (; i < children_.size(); ++i) children_[i]->visit(renderer);
  // Restores the parent's matrix, so that the next sibling does not inherit this node's transform.
  renderer.popMatrix();
}

}  // namespace engine
