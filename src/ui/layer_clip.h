#pragma once
// A layer that can limit the drawing of itself and its children to a rectangle (scissor).
// Clipping is off until SetIsClipRegion(true). Nested clipping layers only narrow the area,
// and the scissor is restored after drawing.

#include "engine/layer.h"

class ZVLayerClip : public engine::Layer {
 public:
  static engine::RefPtr<ZVLayerClip> create();

  // Content size = the window; clip rect = the whole content; clipping and follow off.
  bool init() override;

  // The rectangle, in world (design) points when follow is off; with follow on it is in this
  // layer's own space and moves and scales with the layer.
  void SetClipRegion(const engine::Rect& rect);
  const engine::Rect& GetClipRect() const { return clipRegion_; }
  void SetIsClipRegion(bool clip);
  bool GetIsClipRegion() const { return clipOn_; }
  void SetIsMoveFollow(bool follow);
  bool GetIsMoveFollow() const { return follow_; }

  void visit(engine::Renderer& renderer) override;

 protected:
  // The rectangle the scissor takes for the coming draw, in world points.
  engine::Rect clipRectInWorld() const;

 private:
  void updateWorldAnchor();

  engine::Rect clipRegion_;
  engine::Rect effectiveRect_;
  engine::Vec2 worldAnchor_;
  bool clipOn_ = false;
  bool follow_ = false;
};

// The overlap of two rectangles; a negative width or height becomes 0.
engine::Rect GetClipInsertRect(const engine::Rect& a, const engine::Rect& b);
