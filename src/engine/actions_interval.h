/*
 * Declares interval actions that move, scale, rotate, jump, fade and tint a node, plus one that
 * only waits. Each is made through a static create and takes its goal or offset in a constructor
 * that callers cannot reach. What depends on the node is left for startWithTarget, after which
 * update works from the stored fields. MoveBy, ScaleBy, JumpTo, FadeIn and FadeOut override only
 * startWithTarget and inherit update, so they must leave the base class's fields ready for it.
 */
#pragma once
// Timed actions that change one property of their target from its value at start.

#include "engine/action.h"
#include "engine/geometry.h"

namespace engine {

class MoveTo : public ActionInterval {
 public:
  static RefPtr<MoveTo> create(float duration, Vec2 position);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  MoveTo(float duration, Vec2 end) : ActionInterval(duration), end_(end) {}
  // Only end_ is known at construction; start_ and delta_ depend on where the node stands.
  Vec2 start_, end_, delta_;
};

// Hands MoveTo an empty end because the destination is unknown until there is a target; the offset
// waits in by_ until then.
class MoveBy : public MoveTo {
 public:
  static RefPtr<MoveBy> create(float duration, Vec2 delta);
  void startWithTarget(Node* target) override;

 private:
  MoveBy(float duration, Vec2 delta) : MoveTo(duration, {}), by_(delta) {}
  Vec2 by_;
};

class ScaleTo : public ActionInterval {
 public:
  static RefPtr<ScaleTo> create(float duration, float scale);
  static RefPtr<ScaleTo> create(float duration, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), endX_(sx), endY_(sy) {}
  float startX_ = 1, startY_ = 1, endX_, endY_;
};

// Multiplies the starting scale by the given factors.
class ScaleBy : public ScaleTo {
 public:
  static RefPtr<ScaleBy> create(float duration, float scale);
  static RefPtr<ScaleBy> create(float duration, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;

 private:
  // The ends of 1 are placeholders, as the real ones depend on the node: a factor of 2 on a
  // starting scale of 1.5 has to end at 3.
  ScaleBy(float duration, float fx, float fy) : ScaleTo(duration, 1, 1), byX_(fx), byY_(fy) {}
  float byX_, byY_;
};

// Turns to an angle (degrees, clockwise) the short way round.
class RotateTo : public ActionInterval {
 public:
  static RefPtr<RotateTo> create(float duration, float degrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  RotateTo(float duration, float degrees) : ActionInterval(duration), end_(degrees) {}
  // delta_ depends on the starting angle: from 350 to 10 degrees the short way is +20, not -340.
  float start_ = 0, end_, delta_ = 0;
};

// Unlike RotateTo, the turn itself is given, so delta_ is set at construction and only start_
// waits for the target.
class RotateBy : public ActionInterval {
 public:
  static RefPtr<RotateBy> create(float duration, float degrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  RotateBy(float duration, float degrees) : ActionInterval(duration), delta_(degrees) {}
  float start_ = 0, delta_;
};

// Moves by `delta` while hopping `jumps` times, each hop `height` points high.
class JumpBy : public ActionInterval {
 public:
  static RefPtr<JumpBy> create(float duration, Vec2 delta, float height, int jumps);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  // A jump count of zero or less becomes 1, so jumps_ is at least 1 and can be used as a divisor.
  JumpBy(float duration, Vec2 delta, float height, int jumps)
      : ActionInterval(duration), delta_(delta), height_(height), jumps_(jumps > 0 ? jumps : 1) {}
  Vec2 start_, delta_;
  float height_;
  int jumps_;
};

// Derives the opposite way from MoveBy: the base wants an offset, which stays empty until the
// starting position is known, and end_ keeps the goal.
class JumpTo : public JumpBy {
 public:
  static RefPtr<JumpTo> create(float duration, Vec2 position, float height, int jumps);
  void startWithTarget(Node* target) override;

 private:
  JumpTo(float duration, Vec2 end, float height, int jumps)
      : JumpBy(duration, {}, height, jumps), end_(end) {}
  Vec2 end_;
};

// Opacity from its value at start to `opacity`.
class FadeTo : public ActionInterval {
 public:
  static RefPtr<FadeTo> create(float duration, uint8_t opacity);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), end_(opacity) {}
  // A float, unlike end_, so it can take part in fractional steps such as 127.5, half way from 255
  // to 0.
  float start_ = 255;
  uint8_t end_;
};

// Opacity 0 -> 255.
class FadeIn : public FadeTo {
 public:
  static RefPtr<FadeIn> create(float duration);
  void startWithTarget(Node* target) override;

 private:
  explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

// Opacity 255 -> 0.
class FadeOut : public FadeTo {
 public:
  static RefPtr<FadeOut> create(float duration);
  void startWithTarget(Node* target) override;

 private:
  explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

class TintTo : public ActionInterval {
 public:
  static RefPtr<TintTo> create(float duration, uint8_t r, uint8_t g, uint8_t b);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  TintTo(float duration, Color3B end) : ActionInterval(duration), end_(end) {}
  Color3B start_, end_;
};

// Waits.
class DelayTime : public ActionInterval {
 public:
  static RefPtr<DelayTime> create(float duration);

 private:
  // Adds no update of its own; the duration is all this action contributes.
  explicit DelayTime(float duration) : ActionInterval(duration) {}
};

}  // namespace engine
