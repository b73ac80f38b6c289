#pragma once
// A clipped viewport over a content layer that the player drags, with inertia after release
// and a glide back inside the borders. It takes no touches from the engine: the owner passes
// them in (world points). Every child added to the view goes to the content layer, which is
// placed by its top-left corner. Movement runs on the ticks (a per-frame step).

#include "engine/layer.h"

enum zvScrollDirection { kZVScrollVertical = 1, kZVScrollHorizontal = 2, kZVScrollBoth = 3 };

class ZVScrollView : public engine::Layer {
 public:
  enum State : int16_t { kNeverPlaced = 0, kAtRest = 1, kHeld = 2, kInertia = 3, kGlidingBack = 4 };

  // hAlign: 0 left, 1 centre, 2 right; vAlign: 0 top, 1 centred, 2 bottom (where the content
  // goes the first time it gets a size). direction: zvScrollDirection bits. viewRect: the
  // visible area in the view's own coordinates.
  virtual bool initView(int hAlign, int vAlign, int direction, const engine::Rect& viewRect);

  // Children go to the content layer.
  void addChild(engine::Node* child, int zOrder, int tag) override;
  using engine::Layer::addChild;
  void removeChild(engine::Node* child, bool cleanup = true) override;
  void removeAllChildren(bool cleanup = true) override;
  const std::vector<engine::RefPtr<engine::Node>>& getChildren() const override;
  // The content layer's size. Setting it places the content the first time, and glides it
  // back inside the borders when the view is at rest.
  engine::Size getContentSize() const override;
  void setContentSize(engine::Size size) override;

  // The touch steps (world points). Began: whether the point is in the view.
  virtual bool ZvScrollViewTouchBegan(engine::Vec2 point);
  virtual void ZvScrollViewTouchMoved(engine::Vec2 now, engine::Vec2 before);
  virtual void ZvScrollViewTouchEnded(engine::Vec2 now, engine::Vec2 before);

  void setScrollTouchAble(bool enabled) { touchOn_ = enabled; }
  bool getScrollTouchAble() const { return touchOn_; }
  void setIsClipView(bool clip) { clipOn_ = clip; }
  bool getIsClipView() const { return clipOn_; }

  // Moves the content by delta (axes that may not move are dropped).
  void SetDelOffset(engine::Vec2 delta);
  // Starts the glide back when the content lies outside its borders; else comes to rest.
  void MoveBackToBorderLine();

  int16_t getState() const { return state_; }
  engine::Vec2 getTotalOffset() const { return offset_; }
  engine::Vec2 getSpeed() const { return speed_; }
  const engine::Rect& getViewRect() const { return viewRect_; }
  engine::Layer* getContentLayer() const { return content_.get(); }

  void visit(engine::Renderer& renderer) override;

 protected:
  // Called after every movement of the content.
  virtual void contentMoved(engine::Vec2 delta) {}
  // The content layer's top-left corner, in the view's coordinates.
  engine::Vec2 contentTopLeft() const { return content_->getPosition(); }

  int16_t state_ = kNeverPlaced;

 private:
  using engine::Layer::init;
  void step(float dt);
  void startStepping();
  void stopStepping();

  int hAlign_ = 0;
  int vAlign_ = 0;
  int direction_ = kZVScrollVertical;
  engine::Vec2 offset_;
  engine::Vec2 speed_;
  bool touchOn_ = true;
  bool clipOn_ = true;
  engine::RefPtr<engine::Layer> content_;
  engine::Rect viewRect_;
};
