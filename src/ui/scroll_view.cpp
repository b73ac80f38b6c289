/*
 * Moves one content layer behind a view rectangle and clips the drawing to it. Touches drag the
 * content through SetDelOffset, which calls contentMoved once the position has changed; on release
 * the last drag turns into inertia, after which MoveBackToBorderLine either rests or starts a
 * glide. During both motions speed_ is the distance still to travel rather than a rate, and step()
 * spends a tenth of it per tick. A touch that sets state_ to kHeld makes a pending step stop
 * itself.
 */
#include "ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/renderer.h"

namespace {
constexpr float kFlingFactor = 5.0f;
constexpr float kDecay = 0.9f;
constexpr float kStopSpeed = 1.5f;
const char* const kStepKey = "ZVScrollView.step";

float length(engine::Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
}  // namespace

bool ZVScrollView::initView(int hAlign, int vAlign, int direction, const engine::Rect& viewRect) {
  if (!engine::Layer::init()) return false;
  engine::Layer::setContentSize({0, 0});
  hAlign_ = hAlign;
  vAlign_ = vAlign;
  direction_ = direction;
  viewRect_ = viewRect;
  offset_ = {};
  speed_ = {};
  state_ = kNeverPlaced;
  if (!content_) {
    content_ = engine::Layer::create();
    if (!content_) return false;
    // Names engine::Layer because this class's own addChild would send the layer into content_,
    // that is, into itself.
    engine::Layer::addChild(content_.get(), 0, engine::kInvalidTag);
  }
  content_->setContentSize({0, 0});
  // With the anchor at (0, 1) in force, the content's position is its top-left corner, which the
  // border arithmetic relies on.
  content_->setIgnoreAnchorPointForPosition(false);
  content_->setAnchorPoint({0, 1});
  content_->setPosition(viewRect.minX(), viewRect.maxY());
  return true;
}

void ZVScrollView::addChild(engine::Node* child, int zOrder, int tag) {
  if (content_) content_->addChild(child, zOrder, tag);
}

void ZVScrollView::removeChild(engine::Node* child, bool cleanup) {
  if (content_) content_->removeChild(child, cleanup);
}

void ZVScrollView::removeAllChildren(bool cleanup) {
  if (content_) content_->removeAllChildren(cleanup);
}

const std::vector<engine::RefPtr<engine::Node>>& ZVScrollView::getChildren() const {
  return content_ ? content_->getChildren() : engine::Layer::getChildren();
}

engine::Size ZVScrollView::getContentSize() const {
  return content_ ? content_->getContentSize() : engine::Size{};
}

void ZVScrollView::setContentSize(engine::Size size) {
  if (!content_) return;
  content_->setContentSize(size);
  // With a view from y 0 to 400 and content 1000 high, vAlign 1 puts the top at 700, leaving 300
  // over at either end, and vAlign 2 puts it at 1000 so the bottom edges meet. While the content
  // is held or moving its position is left alone, since the end of the motion checks the borders.
  if (state_ == kNeverPlaced) {
    float x = viewRect_.minX();
    if (hAlign_ == 1) x += (viewRect_.size.width - size.width) * 0.5f;
    if (hAlign_ == 2) x = viewRect_.maxX() - size.width;
    float top = viewRect_.maxY();
    if (vAlign_ == 1) top += (size.height - viewRect_.size.height) * 0.5f;
    if (vAlign_ == 2) top = viewRect_.minY() + size.height;
    content_->setPosition(x, top);
    state_ = kAtRest;
  } else if (state_ == kAtRest) {
    MoveBackToBorderLine();
  }
}

void ZVScrollView::SetDelOffset(engine::Vec2 delta) {
  if (!(direction_ & kZVScrollVertical)) delta.y = 0;
  if (!(direction_ & kZVScrollHorizontal)) delta.x = 0;
  if (!content_ || (delta.x == 0 && delta.y == 0)) return;
  // Nothing is clamped here, so a drag can pull the content past its borders until
  // MoveBackToBorderLine runs.
  content_->setPosition(content_->getPosition() + delta);
  offset_ = offset_ + delta;
  contentMoved(delta);
}

void ZVScrollView::MoveBackToBorderLine() {
  if (!content_) return;
  const engine::Size size = content_->getContentSize();
  const engine::Vec2 at = content_->getPosition();
  engine::Vec2 target = at;
  const float top = viewRect_.maxY();
  // Content 1000 high in a view from 0 to 400 may have its top anywhere from 400 to 1000. For
  // content shorter than the view both ends become 400, and the max keeps the range valid for
  // clamp.
  const float highestTop = std::max(top, viewRect_.minY() + size.height);
  if (direction_ & kZVScrollVertical) target.y = std::clamp(at.y, top, highestTop);
  const float leftmost =
      std::min(viewRect_.minX(), viewRect_.minX() - (size.width - viewRect_.size.width));
  if (direction_ & kZVScrollHorizontal) target.x = std::clamp(at.x, leftmost, viewRect_.minX());
  if (target == at) {
    state_ = kAtRest;
    stopStepping();
    return;
  }
  state_ = kGlidingBack;
  // The full distance to the border, because the slices taken by step() add up to speed_.
  speed_ = target - at;
  startStepping();
}

bool ZVScrollView::ZvScrollViewTouchBegan(engine::Vec2 point) {
  if (!touchOn_ || !viewRect_.containsPoint(convertToNodeSpace(point))) return false;
  state_ = kHeld;
  speed_ = {};
  return true;
}

void ZVScrollView::ZvScrollViewTouchMoved(engine::Vec2 now, engine::Vec2 before) {
  if (state_ != kHeld) return;
  const engine::Vec2 delta = convertToNodeSpace(now) - convertToNodeSpace(before);
  SetDelOffset(delta);
  // A last drag of 8 points makes the content coast 40 after release.
  speed_ = delta * kFlingFactor;
}

void ZVScrollView::ZvScrollViewTouchEnded(engine::Vec2, engine::Vec2) {
  // A tap leaves the speed at the zero set when the touch began, so a glide it interrupted is
  // started again here.
  if (speed_.x == 0 && speed_.y == 0) {
    MoveBackToBorderLine();
    return;
  }
  state_ = kInertia;
  startStepping();
}

void ZVScrollView::startStepping() {
  schedule(kStepKey, [this](float dt) { step(dt); });
}

void ZVScrollView::stopStepping() { unschedule(kStepKey); }

void ZVScrollView::step(float) {
  if (state_ != kInertia && state_ != kGlidingBack) {
    stopStepping();
    return;
  }
  if (speed_.x != 0 || speed_.y != 0) {
    // With speed_ at 100 the content moves 10 and 90 is left, then 9 and 81 is left. Once the rest
    // would fall below 1.5 it is moved in one go, so the motion ends instead of creeping on. The
    // decay is per tick and ignores dt.
    const engine::Vec2 slower = speed_ * kDecay;
    SetDelOffset(speed_ - slower);
    if (length(slower) >= kStopSpeed) {
      speed_ = slower;
      return;
    }
    SetDelOffset(slower);
    speed_ = {};
  }
  MoveBackToBorderLine();
}

void ZVScrollView::visit(engine::Renderer& renderer) {
  if (!clipOn_ || !isVisible()) {
    engine::Layer::visit(renderer);
    return;
  }
  const engine::Vec2 origin =
      getParent() ? getParent()->convertToWorldSpace(viewRect_.origin) : viewRect_.origin;
  float scaleX = getScaleX();
  float scaleY = getScaleY();
  // viewRect_ is in the view's own units, so the clip's size takes in the scales of all ancestors:
  // a width of 200 under two scales of 0.5 becomes 50.
  for (const engine::Node* up = getParent(); up; up = up->getParent()) {
    scaleX *= up->getScaleX();
    scaleY *= up->getScaleY();
  }
  renderer.pushClip({origin.x * getScaleX(), origin.y * getScaleY(), viewRect_.size.width * scaleX,
                     viewRect_.size.height * scaleY});
  engine::Layer::visit(renderer);
  renderer.popClip();
}
