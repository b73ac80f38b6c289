#pragma once
// Actions change a node over time. The action manager steps every running action with the
// tick's dt; an action is started on one node at a time. Timed actions report progress
// 0..1 to update(); instant ones do their work once.

#include "engine/ref.h"

namespace engine {

class Node;

class Action : public Ref {
 public:
  // Binds the action to `target` and captures the starting state (start positions etc.).
  virtual void startWithTarget(Node* target) { target_ = target; }
  // Called once when the action finishes or is stopped; the target is forgotten.
  virtual void stop() { target_ = nullptr; }
  virtual bool isDone() const { return true; }
  // Advances by `dt` seconds.
  virtual void step(float dt) {}
  // Applies progress `t` in 0..1.
  virtual void update(float t) {}

  Node* getTarget() const { return target_; }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

 protected:
  Node* target_ = nullptr;

 private:
  int tag_ = -1;
};

// An action with a known length; a zero duration completes on its first step.
class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return duration_; }

 protected:
  explicit FiniteTimeAction(float duration) : duration_(duration > 0 ? duration : 0) {}
  float duration_;
};

// Runs over `duration` seconds. The first step already counts its dt: an action started
// during a tick has that tick's time ahead of it, so 0.8 s of ticks finish a 0.8 s action.
class ActionInterval : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  bool isDone() const override;
  void step(float dt) override;
  float getElapsed() const { return elapsed_; }

 protected:
  explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}

 private:
  float elapsed_ = 0;
};

// Does its work in update(1) on the first step.
class ActionInstant : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  bool isDone() const override { return done_; }
  void step(float dt) override;

 protected:
  ActionInstant() : FiniteTimeAction(0) {}

 private:
  bool done_ = false;
};

// Tolerance for sums of tick dts compared with durations.
inline constexpr float kActionTimeEpsilon = 1e-5f;

}  // namespace engine
