/*
 * Turns a press or release into a slightly delayed call of the matching target, and computes the
 * touch rectangle from position, anchor, scale and edge offsets. Disabled items schedule nothing.
 */
#include "ui/menu_item.h"

namespace {
constexpr float kActivationDelay = 0.01f;
constexpr float kPressedGrowth = 20.0f;
const char* const kBeganKey = "ZVMenuItem.ActiveButtonBegan";
const char* const kEndKey = "ZVMenuItem.ActiveButtonEnd";
}  // namespace

bool ZVMenuItem::init() {
  if (!engine::Node::init()) return false;
  setAnchorPoint({0.5f, 0.5f});
  setIgnoreAnchorPointForPosition(false);
  return true;
}

void ZVMenuItem::BeganSelectorActive() {
  if (!enabled_) return;
  // Press and release use separate keys, so scheduling one leaves the other pending.
  scheduleOnce(
      kBeganKey, [this](float) { ActiveButtonBegan(); }, kActivationDelay);
}

void ZVMenuItem::EndSelectorActive() {
  if (!enabled_) return;
  scheduleOnce(
      kEndKey, [this](float) { ActiveButtonEnd(); }, kActivationDelay);
}

void ZVMenuItem::ActiveButtonBegan() {
  // A release already pending belongs to this same press (press and release came within
  // 0.01 s, e.g. in one frame); cancelling it here would lose the tap.
  if (beganTarget_) beganTarget_(this);
}

void ZVMenuItem::ActiveButtonEnd() {
  // When called directly, this stops a release still waiting from calling the target a second
  // time.
  unschedule(kEndKey);
  // The target may remove this item; keep it alive until the call returns.
  engine::RefPtr<ZVMenuItem> keep(this);
  if (endedTarget_) {
    // Calls a copy, because the target may set or clear the ended target while it runs, which
    // would destroy the function being executed.
    Target target = endedTarget_;
    target(this);
  }
}

void ZVMenuItem::SetEnable(bool enable) {
  enabled_ = enable;
  DisabledItem();
}

void ZVMenuItem::SetOffset(float left, float right, float top, float bottom) {
  left_ = left;
  right_ = right;
  top_ = top;
  bottom_ = bottom;
}

void ZVMenuItem::SetTouchSize(float width, float height, float anchorX, float anchorY) {
  if (width < 0 || height < 0) return;
  const float cw = getContentSize().width * getScaleX();
  const float ch = getContentSize().height * getScaleY();
  // At scale 1, content 60 wide with width 100 and anchorX 0.5 gets 20 on both sides. A width
  // below the content's gives negative offsets, which shrink the area.
  left_ = (width - cw) * anchorX;
  right_ = (width - cw) * (1 - anchorX);
  top_ = (height - ch) * anchorY;
  bottom_ = (height - ch) * (1 - anchorY);
}

engine::Rect ZVMenuItem::GetBound() const {
  const engine::Vec2 p = getPosition();
  const engine::Size size = getContentSize();
  const engine::Vec2 anchor = getAnchorPoint();
  const float sx = getScaleX();
  const float sy = getScaleY();
  const float a = selected_ ? kPressedGrowth : 0.0f;
  // A 100 x 40 item at (200, 100), centred, unscaled and without offsets, gives (150, 80, 100,
  // 40); pressed it gives (130, 60, 140, 80).
  return {p.x - (size.width * anchor.x + left_) * sx - a,
          p.y - (size.height * anchor.y + bottom_) * sy - a,
          (size.width + left_ + right_) * sx + 2 * a, (size.height + bottom_ + top_) * sy + 2 * a};
}
