#pragma once
// Actions built from other actions: one after another, side by side, repeated.

#include <initializer_list>
#include <vector>

#include "engine/action.h"

namespace engine {

// Runs its actions one after another; instant ones take no time, so a call-back after a
// 0.8 s action runs in the tick that finishes the 0.8 s.
class Sequence : public ActionInterval {
 public:
  static RefPtr<Sequence> create(std::initializer_list<RefPtr<FiniteTimeAction>> actions);
  static RefPtr<Sequence> create(std::vector<RefPtr<FiniteTimeAction>> actions);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  explicit Sequence(std::vector<RefPtr<FiniteTimeAction>> actions, float duration);
  std::vector<RefPtr<FiniteTimeAction>> actions_;
  std::vector<float> starts_;
  size_t next_ = 0;  // first action not yet finished
  bool startedNext_ = false;
};

// Runs its actions together; it lasts as long as the longest.
class Spawn : public ActionInterval {
 public:
  static RefPtr<Spawn> create(std::initializer_list<RefPtr<FiniteTimeAction>> actions);
  static RefPtr<Spawn> create(std::vector<RefPtr<FiniteTimeAction>> actions);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  explicit Spawn(std::vector<RefPtr<FiniteTimeAction>> actions, float duration);
  std::vector<RefPtr<FiniteTimeAction>> actions_;
  std::vector<bool> finished_;
};

// Runs `action` `times` times in a row.
class Repeat : public ActionInterval {
 public:
  static RefPtr<Repeat> create(RefPtr<FiniteTimeAction> action, unsigned times);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  Repeat(RefPtr<FiniteTimeAction> action, unsigned times);
  RefPtr<FiniteTimeAction> inner_;
  unsigned times_;
  unsigned completed_ = 0;
};

// Runs `action` again and again until stopped; never done.
class RepeatForever : public Action {
 public:
  static RefPtr<RepeatForever> create(RefPtr<ActionInterval> action);
  void startWithTarget(Node* target) override;
  void stop() override;
  bool isDone() const override { return false; }
  void step(float dt) override;
  ActionInterval* getInnerAction() const { return inner_.get(); }

 private:
  explicit RepeatForever(RefPtr<ActionInterval> action) : inner_(std::move(action)) {}
  RefPtr<ActionInterval> inner_;
};

}  // namespace engine
