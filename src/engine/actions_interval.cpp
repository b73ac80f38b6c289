/*
 * Changes node properties from a start value to an end value. Starting an action reads the node's
 * current state, so one action can run again from wherever the node then stands. Each update
 * computes the value from the start and the progress, not from the previous value, so rounding
 * does not pile up over ticks. Relative and absolute variants differ mainly in how their start
 * fills in the end or delta.
 */
#include "engine/actions_interval.h"

#include <algorithm>
#include <cmath>

#include "engine/node.h"

namespace engine {
namespace {
float lerp(float a, float b, float t) { return a + (b - a) * t; }
uint8_t lerpByte(float a, float b, float t) {
  // Clamped before the cast and rounded to nearest: halfway from 0 to 255 is 127.5, which gives
  // 128.
  return static_cast<uint8_t>(std::lround(std::clamp(lerp(a, b, t), 0.0f, 255.0f)));
}
}  // namespace

RefPtr<MoveTo> MoveTo::create(float duration, Vec2 position) {
  return RefPtr<MoveTo>(new MoveTo(duration, position));
}

void MoveTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
  delta_ = end_ - start_;
}

void MoveTo::update(float t) {
  if (target_) target_->setPosition(start_ + delta_ * t);
}

RefPtr<MoveBy> MoveBy::create(float duration, Vec2 delta) {
  return RefPtr<MoveBy>(new MoveBy(duration, delta));
}

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
  // The offset stays the same while the start is read anew, so runs add up: from x = 10 by 5, two
  // runs reach 20.
  delta_ = by_;
  end_ = start_ + by_;
}

RefPtr<ScaleTo> ScaleTo::create(float duration, float scale) {
  return create(duration, scale, scale);
}

RefPtr<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
  return RefPtr<ScaleTo>(new ScaleTo(duration, scaleX, scaleY));
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
  if (!target_) return;
  target_->setScaleX(lerp(startX_, endX_, t));
  target_->setScaleY(lerp(startY_, endY_, t));
}

RefPtr<ScaleBy> ScaleBy::create(float duration, float scale) {
  return create(duration, scale, scale);
}

RefPtr<ScaleBy> ScaleBy::create(float duration, float scaleX, float scaleY) {
  return RefPtr<ScaleBy>(new ScaleBy(duration, scaleX, scaleY));
}

void ScaleBy::startWithTarget(Node* target) {
  ScaleTo::startWithTarget(target);
  // Needs the start scales captured by the call above. A factor of 2 takes 0.5 to 1, and a second
  // run takes it to 2.
  endX_ = startX_ * byX_;
  endY_ = startY_ * byY_;
}

RefPtr<RotateTo> RotateTo::create(float duration, float degrees) {
  return RefPtr<RotateTo>(new RotateTo(duration, degrees));
}

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Picks the shorter way round. From 350 to 10 the difference is -340, which becomes 20, so the
  // node turns forward and ends at 370, the same angle as 10.
  start_ = std::fmod(target->getRotation(), 360.0f);
  delta_ = std::fmod(end_ - start_, 360.0f);
  if (delta_ > 180) delta_ -= 360;
  if (delta_ < -180) delta_ += 360;
}

void RotateTo::update(float t) {
  if (target_) target_->setRotation(start_ + delta_ * t);
}

RefPtr<RotateBy> RotateBy::create(float duration, float degrees) {
  return RefPtr<RotateBy>(new RotateBy(duration, degrees));
}

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getRotation();
}

void RotateBy::update(float t) {
  // The delta is not wrapped as in RotateTo, so 720 makes two full turns.
  if (target_) target_->setRotation(start_ + delta_ * t);
}

RefPtr<JumpBy> JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
  return RefPtr<JumpBy>(new JumpBy(duration, delta, height, jumps));
}

void JumpBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
}

void JumpBy::update(float t) {
  if (!target_) return;
  // Each hop is a parabola over its share of the time; t = 1 lands exactly on the end.
  const float phase = std::fmod(t * jumps_, 1.0f);
  // The factor 4 makes the peak equal height_: with two jumps at t = 0.25 the phase is 0.5 and 4 *
  // 0.5 * 0.5 = 1. At t = 0.5 the phase is back to 0, between hops.
  const float lift = t >= 1 ? 0 : height_ * 4 * phase * (1 - phase);
  target_->setPosition(start_.x + delta_.x * t, start_.y + delta_.y * t + lift);
}

RefPtr<JumpTo> JumpTo::create(float duration, Vec2 position, float height, int jumps) {
  return RefPtr<JumpTo>(new JumpTo(duration, position, height, jumps));
}

void JumpTo::startWithTarget(Node* target) {
  JumpBy::startWithTarget(target);
  // Must follow the base start, which captures start_; the path then ends at the fixed position
  // wherever the node began.
  delta_ = end_ - start_;
}

RefPtr<FadeTo> FadeTo::create(float duration, uint8_t opacity) {
  return RefPtr<FadeTo>(new FadeTo(duration, opacity));
}

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getOpacity();
}

void FadeTo::update(float t) {
  if (target_) target_->setOpacity(lerpByte(start_, end_, t));
}

RefPtr<FadeIn> FadeIn::create(float duration) { return RefPtr<FadeIn>(new FadeIn(duration)); }

void FadeIn::startWithTarget(Node* target) {
  FadeTo::startWithTarget(target);
  // Replaces the captured opacity, so a half-visible node drops to near 0 at the first small step
  // instead of fading up from where it was.
  start_ = 0;
}

RefPtr<FadeOut> FadeOut::create(float duration) { return RefPtr<FadeOut>(new FadeOut(duration)); }

void FadeOut::startWithTarget(Node* target) {
  FadeTo::startWithTarget(target);
  // Fades from fully opaque whatever the node had, so a faint node brightens first.
  start_ = 255;
}

RefPtr<TintTo> TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
  return RefPtr<TintTo>(new TintTo(duration, {r, g, b}));
}

void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getColor();
}

void TintTo::update(float t) {
  if (!target_) return;
  target_->setColor({lerpByte(start_.r, end_.r, t), lerpByte(start_.g, end_.g, t),
                     lerpByte(start_.b, end_.b, t)});
}

RefPtr<DelayTime> DelayTime::create(float duration) {
  // Its length counts in a Sequence's start times, so the actions listed after it begin that much
  // later.
  return RefPtr<DelayTime>(new DelayTime(duration));
}

}  // namespace engine
