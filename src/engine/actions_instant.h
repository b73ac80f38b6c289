#pragma once
// Actions that act once, at their place in a sequence.

#include <functional>

#include "engine/action.h"
#include "engine/geometry.h"

namespace engine {

// Calls a function (a member function is bound into the lambda by the caller).
class CallFunc : public ActionInstant {
 public:
  static RefPtr<CallFunc> create(std::function<void()> function);
  void update(float t) override;

 private:
  explicit CallFunc(std::function<void()> function) : function_(std::move(function)) {}
  std::function<void()> function_;
};

// Calls a function with the node the action runs on.
class CallFuncN : public ActionInstant {
 public:
  static RefPtr<CallFuncN> create(std::function<void(Node*)> function);
  void update(float t) override;

 private:
  explicit CallFuncN(std::function<void(Node*)> function) : function_(std::move(function)) {}
  std::function<void(Node*)> function_;
};

class Show : public ActionInstant {
 public:
  static RefPtr<Show> create();
  void update(float t) override;
};

class Hide : public ActionInstant {
 public:
  static RefPtr<Hide> create();
  void update(float t) override;
};

class Place : public ActionInstant {
 public:
  static RefPtr<Place> create(Vec2 position);
  void update(float t) override;

 private:
  explicit Place(Vec2 position) : position_(position) {}
  Vec2 position_;
};

// Removes the target from its parent, with clean-up.
class RemoveSelf : public ActionInstant {
 public:
  static RefPtr<RemoveSelf> create();
  void update(float t) override;
};

}  // namespace engine
