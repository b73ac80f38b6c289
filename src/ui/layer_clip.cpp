/*
 * Restricts a layer's drawing to a rectangle by wrapping the normal visit in a pushed and popped
 * clip. The setters only store state; visit() works out the rectangle anew for each draw, so a
 * moved or scaled layer needs no further call when follow is on. SetClipRegion uses the two flags
 * as they stand when it is called, and the flag setters do not recompute the effective rectangle.
 */
#include "ui/layer_clip.h"

#include <algorithm>

#include "engine/renderer.h"

engine::RefPtr<ZVLayerClip> ZVLayerClip::create() {
  auto layer = engine::makeRef<ZVLayerClip>();
  return layer->init() ? layer : nullptr;
}

bool ZVLayerClip::init() {
  if (!engine::Layer::init()) return false;
  worldAnchor_ = {};
  clipOn_ = false;
  follow_ = false;
  // Needs the content size, so the base initialisation has to come first.
  effectiveRect_ = {0, 0, getContentSize().width, getContentSize().height};
  return true;
}

void ZVLayerClip::SetClipRegion(const engine::Rect& rect) {
  clipRegion_ = rect;
  // Must precede the shift below, which is measured from this anchor.
  updateWorldAnchor();
  effectiveRect_ = rect;
  if (clipOn_ && follow_ && getParent()) {
    const engine::Vec2 shift = getPosition() - worldAnchor_;
    effectiveRect_.origin = effectiveRect_.origin + shift;
  }
}

void ZVLayerClip::SetIsClipRegion(bool clip) {
  clipOn_ = clip;
  updateWorldAnchor();
}

void ZVLayerClip::SetIsMoveFollow(bool follow) {
  follow_ = follow;
  updateWorldAnchor();
}

void ZVLayerClip::updateWorldAnchor() {
  worldAnchor_ = (clipOn_ && follow_ && getParent())
                     ? getParent()->convertToWorldSpace(getPosition())
                     : getPosition();
}

engine::Rect ZVLayerClip::clipRectInWorld() const {
  // Without follow the rectangle is already in world points.
  if (!follow_) return effectiveRect_;
  const engine::Vec2 origin = convertToWorldSpace(effectiveRect_.origin);
  const float ownX = getScaleX();
  const float ownY = getScaleY();
  float totalX = ownX;
  float totalY = ownY;
  // The size takes the scale of each ancestor: a layer at 0.5 under a parent at 2 keeps a
  // 100-point width at 100.
  for (const engine::Node* n = getParent(); n; n = n->getParent()) {
    totalX *= n->getScaleX();
    totalY *= n->getScaleY();
  }
  return {ownX * origin.x, ownY * origin.y, totalX * effectiveRect_.size.width,
          totalY * effectiveRect_.size.height};
}

void ZVLayerClip::visit(engine::Renderer& renderer) {
  // Leaves before anything is pushed, so pushes and pops stay paired.
  if (!clipOn_ || !isVisible()) {
    engine::Layer::visit(renderer);
    return;
  }
  // pushClip intersects with an enclosing scissor and popClip restores it, so nested
  // clipping layers only narrow the area and leave the state as they found it.
  renderer.pushClip(clipRectInWorld());
  engine::Layer::visit(renderer);
  renderer.popClip();
}

engine::Rect GetClipInsertRect(const engine::Rect& a, const engine::Rect& b) {
  const float left = std::max(a.minX(), b.minX());
  const float right = std::min(a.maxX(), b.maxX());
  const float bottom = std::max(a.minY(), b.minY());
  const float top = std::min(a.maxY(), b.maxY());
  // For x ranges 0 to 10 and 15 to 25, left is 15 and right is 10, so the width is 0 rather than
  // -5.
  return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}
