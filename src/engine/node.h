#pragma once
// The node tree: every drawable thing is a Node owned by its parent. A node has a position in
// its parent's space (design points, y up), an anchor point that is the pivot of scale and
// rotation, a content size, colour and opacity (optionally cascading to children), timers and
// actions. Children are kept in draw order: ascending z, and for equal z the order in which
// they were added (or last reordered).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"
#include "engine/scheduler.h"

namespace engine {

class Action;
class Renderer;
class Touch;

inline constexpr int kInvalidTag = -1;

class Node : public Ref {
 public:
  static RefPtr<Node> create();
  Node();
  ~Node() override;

  // Second-phase set-up, overridden by subclasses that can fail; false means unusable.
  virtual bool init();

  // --- tree -------------------------------------------------------------------------------
  // The parent retains the child. A child that already has a parent is not added (asserts).
  // Subclasses override the three-argument form; the shorter ones forward to it.
  void addChild(Node* child);
  void addChild(Node* child, int zOrder);
  virtual void addChild(Node* child, int zOrder, int tag);
  // With `cleanup` the child's (and its subtree's) timers and actions are dropped too.
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  virtual void removeAllChildren(bool cleanup = true);
  void removeFromParent(bool cleanup = true);
  // First child (in draw order) with `tag`; null when none.
  Node* getChildByTag(int tag) const;
  // Children in draw order.
  virtual const std::vector<RefPtr<Node>>& getChildren() const { return children_; }
  size_t getChildrenCount() const { return children_.size(); }
  Node* getParent() const { return parent_; }
  // Moves `child` to `zOrder`; it goes after the children already at that z.
  void reorderChild(Node* child, int zOrder);

  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  int getZOrder() const { return zOrder_; }
  // Reorders within the parent when there is one.
  void setZOrder(int zOrder);

  // --- geometry ---------------------------------------------------------------------------
  // The geometry setters are virtual so a subclass can follow every change (actions use them
  // too); the convenience forms all go through setPosition(Vec2) and setScaleX/Y.
  virtual void setPosition(Vec2 position) { position_ = position; }
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  Vec2 getPosition() const { return position_; }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
  void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }

  // Normalised: (0,0) bottom-left, (1,1) top-right of the content.
  virtual void setAnchorPoint(Vec2 anchor) { anchor_ = anchor; }
  Vec2 getAnchorPoint() const { return anchor_; }
  Vec2 getAnchorPointInPoints() const {
    return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
  }
  // When set, the position places the bottom-left corner instead of the anchor point; the
  // anchor is still the pivot of scale and rotation.
  void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

  virtual void setContentSize(Size size) { contentSize_ = size; }
  virtual Size getContentSize() const { return contentSize_; }

  void setScale(float scale) {
    setScaleX(scale);
    setScaleY(scale);
  }
  // The X scale; meaningful as "the" scale when both are equal.
  float getScale() const { return scaleX_; }
  virtual void setScaleX(float s) { scaleX_ = s; }
  virtual void setScaleY(float s) { scaleY_ = s; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  // Degrees, clockwise.
  virtual void setRotation(float degrees) { rotation_ = degrees; }
  float getRotation() const { return rotation_; }

  virtual void setVisible(bool visible) { visible_ = visible; }
  bool isVisible() const { return visible_; }

  // Node space -> parent space.
  AffineTransform nodeToParentTransform() const;
  AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverted(); }
  // Node space -> world (scene) space: the chain of all ancestors' transforms.
  AffineTransform nodeToWorldTransform() const;
  AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
  Vec2 convertToNodeSpace(Vec2 worldPoint) const;
  Vec2 convertToWorldSpace(Vec2 nodePoint) const;
  // The same measured from the anchor point instead of the bottom-left corner.
  Vec2 convertToNodeSpaceAR(Vec2 worldPoint) const;
  Vec2 convertToWorldSpaceAR(Vec2 nodePoint) const;
  Vec2 convertTouchToNodeSpace(const Touch& touch) const;
  // Axis-aligned box of the content in the parent's space.
  Rect boundingBox() const;

  // --- colour -----------------------------------------------------------------------------
  virtual void setColor(Color3B color);
  Color3B getColor() const { return color_; }
  virtual void setOpacity(uint8_t opacity);
  uint8_t getOpacity() const { return opacity_; }
  // Own value multiplied by the cascading ancestors' displayed values.
  Color3B getDisplayedColor() const { return displayedColor_; }
  uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
  // A cascading node multiplies its displayed value into its children's.
  void setCascadeColorEnabled(bool enabled);
  bool isCascadeColorEnabled() const { return cascadeColor_; }
  void setCascadeOpacityEnabled(bool enabled);
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
  // Stored and readable only: our textures use straight alpha, so drawing never premultiplies.
  virtual void setOpacityModifyRGB(bool modify) { opacityModifyRGB_ = modify; }
  bool isOpacityModifyRGB() const { return opacityModifyRGB_; }

  // --- life cycle -------------------------------------------------------------------------
  // Called when the node joins (leaves) a running scene, parents before children.
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExitTransitionDidStart();
  virtual void onExit();
  // Drops the timers and actions of this node and its whole subtree.
  virtual void cleanup();
  bool isRunning() const { return running_; }

  // --- actions ----------------------------------------------------------------------------
  // Starts `action` on this node; returns it (owned by the action manager while it runs).
  Action* runAction(RefPtr<Action> action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  size_t numberOfRunningActions() const;

  // --- timers -----------------------------------------------------------------------------
  // Seconds; see Scheduler::schedule. Timers of a node that is not running or is paused wait.
  void schedule(const std::string& key, TimerCallback callback, float interval = 0,
                unsigned repeat = kRepeatForever, float delay = 0);
  void scheduleOnce(const std::string& key, TimerCallback callback, float delay);
  void unschedule(const std::string& key);
  void unscheduleAllSelectors();
  bool isScheduled(const std::string& key) const;
  // Calls update(dt) every tick.
  void scheduleUpdate();
  void unscheduleUpdate();
  virtual void update(float dt) {}

  // Pauses or resumes this node's timers and actions only.
  void pauseSchedulerAndActions();
  void resumeSchedulerAndActions();
  // The same for this node and every descendant.
  void pauseTree();
  void resumeTree();
  bool isPaused() const { return userPaused_; }

  // --- drawing ----------------------------------------------------------------------------
  // Draws the subtree: children with z < 0, then this node, then the others.
  virtual void visit(Renderer& renderer);
  // Draws this node alone in its own space; the base node draws nothing.
  virtual void draw(Renderer& renderer) {}

 protected:
  // Hooks for subclasses whose look depends on the displayed colour or opacity.
  virtual void updateDisplayedColor(Color3B parentColor);
  virtual void updateDisplayedOpacity(uint8_t parentOpacity);

 private:
  void insertChild(Node* child, int zOrder);
  void applyPauseState();
  void childrenEnter();

  Node* parent_ = nullptr;
  std::vector<RefPtr<Node>> children_;
  int tag_ = kInvalidTag;
  int zOrder_ = 0;
  uint64_t arrival_ = 0;

  Vec2 position_;
  Vec2 anchor_;
  Size contentSize_;
  float scaleX_ = 1, scaleY_ = 1;
  float rotation_ = 0;
  bool ignoreAnchor_ = false;
  bool visible_ = true;

  Color3B color_, displayedColor_;
  uint8_t opacity_ = 255, displayedOpacity_ = 255;
  bool cascadeColor_ = false, cascadeOpacity_ = false, opacityModifyRGB_ = false;

  bool running_ = false;
  bool userPaused_ = false;
};

}  // namespace engine
