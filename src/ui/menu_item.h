#pragma once
// A button held by a ZVMenuManager: shows a pressed state, has a touch rectangle that can
// reach past its content, and calls its press and release targets 0.01 s after an accepted
// press or release (on the engine's scheduler, so removing the item cancels them).

#include <functional>

#include "engine/node.h"

class ZVMenuItem : public engine::Node {
 public:
  using Target = std::function<void(ZVMenuItem*)>;

  // Anchor (0.5, 0.5), used for positioning.
  bool init() override;

  // The targets; an empty function clears one. Member-function forms bind to `object`
  // (not owned: it must outlive the item or clear the target).
  void SetTouchBeganTarget(Target target) { beganTarget_ = std::move(target); }
  void SetTouchEndedTarget(Target target) { endedTarget_ = std::move(target); }
  template <typename T>
  void SetTouchEndedTarget(T* object, void (T::*function)(ZVMenuItem*)) {
    SetTouchEndedTarget(object && function ? Target([object, function](ZVMenuItem* item) {
      (object->*function)(item);
    })
                                           : Target());
  }
  template <typename T>
  void SetTouchBeganTarget(T* object, void (T::*function)(ZVMenuItem*)) {
    SetTouchBeganTarget(object && function ? Target([object, function](ZVMenuItem* item) {
      (object->*function)(item);
    })
                                           : Target());
  }

  // When enabled: ActiveButtonBegan / ActiveButtonEnd once, 0.01 s from now.
  void BeganSelectorActive();
  void EndSelectorActive();
  // Call the press target; the release form first cancels a pending release.
  void ActiveButtonBegan();
  void ActiveButtonEnd();

  // Stores the flag and shows the matching state (DisabledItem).
  void SetEnable(bool enable);
  bool GetEnable() const { return enabled_; }
  void SetSelected(bool selected) { selected_ = selected; }
  bool GetIsSelected() const { return selected_; }

  // Extra touch area past each edge, in the item's unscaled units.
  void SetOffset(float left, float right, float top, float bottom);
  // Makes the touch area width x height placed by the anchor; negative sizes do nothing.
  void SetTouchSize(float width, float height, float anchorX, float anchorY);
  // The touch rectangle in the parent's space; 20 units larger on every side while pressed.
  engine::Rect GetBound() const;

  virtual void SelectedItem() { selected_ = true; }
  virtual void UnselectedItem() { selected_ = false; }
  virtual void DisabledItem() { selected_ = false; }
  virtual int getIndexValue() const { return indexValue_; }
  virtual void setIndexValue(int value) { indexValue_ = value; }
  virtual void setFlipX(bool flip) { flipX_ = flip; }
  virtual void setFlipY(bool flip) { flipY_ = flip; }
  bool isFlipX() const { return flipX_; }
  bool isFlipY() const { return flipY_; }

  float offsetLeft() const { return left_; }
  float offsetRight() const { return right_; }
  float offsetTop() const { return top_; }
  float offsetBottom() const { return bottom_; }

 protected:
  bool enabled_ = true;
  int shownState_ = 0;  // 0 normal, 1 selected, 2 disabled (text items)

 private:
  Target beganTarget_;
  Target endedTarget_;
  bool selected_ = false;
  int indexValue_ = 0;
  bool flipX_ = false;
  bool flipY_ = false;
  float left_ = 0, right_ = 0, top_ = 0, bottom_ = 0;
};
