/*
 * Drives inner actions from an outer one. Sequence, Spawn and Repeat take their duration from the
 * inner actions, turn progress back into seconds in update(), and call start, update and stop on
 * the inner actions directly, without their step(). RepeatForever has no length and forwards dt to
 * its inner step() instead. An inner call-back may stop the composite, which clears target_, so
 * the loops test target_ before going on.
 */
#include "engine/actions_composite.h"

#include <algorithm>

namespace engine {
namespace {
float totalDuration(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
  float sum = 0;
  for (const auto& a : actions) sum += a->getDuration();
  return sum;
}

float longestDuration(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
  float longest = 0;
  for (const auto& a : actions) longest = std::max(longest, a->getDuration());
  return longest;
}

std::vector<RefPtr<FiniteTimeAction>> withoutNulls(std::vector<RefPtr<FiniteTimeAction>> actions) {
  std::erase_if(actions, [](const auto& a) { return !a; });
  return actions;
}
}  // namespace

// --- Sequence ------------------------------------------------------------------------------

RefPtr<Sequence> Sequence::create(std::initializer_list<RefPtr<FiniteTimeAction>> actions) {
  return create(std::vector<RefPtr<FiniteTimeAction>>(actions));
}

RefPtr<Sequence> Sequence::create(std::vector<RefPtr<FiniteTimeAction>> actions) {
  // Nulls must go before the durations are summed, as the later code dereferences every entry.
  actions = withoutNulls(std::move(actions));
  const float duration = totalDuration(actions);
  return RefPtr<Sequence>(new Sequence(std::move(actions), duration));
}

Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> actions, float duration)
    : ActionInterval(duration), actions_(std::move(actions)) {
  // Running sum of the lengths: 0.5, 0 and 0.3 s give starts of 0, 0.5 and 0.5.
  float start = 0;
  for (const auto& a : actions_) {
    starts_.push_back(start);
    start += a->getDuration();
  }
}

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // No inner action is started yet; each starts when its turn comes, so it captures the state its
  // predecessors left behind.
  next_ = 0;
  startedNext_ = false;
}

void Sequence::stop() {
  // Finished actions were stopped in update() and later ones never started, so only the current
  // one may need it. Moving next_ to the end makes a second stop() harmless to them.
  if (next_ < actions_.size() && startedNext_) actions_[next_]->stop();
  next_ = actions_.size();
  ActionInterval::stop();
}

void Sequence::update(float t) {
  const float now = t * duration_;
  // Finish every action whose end has passed, in order, then advance the current one.
  while (next_ < actions_.size() && target_) {
    FiniteTimeAction* action = actions_[next_].get();
    const float start = starts_[next_];
    const float length = action->getDuration();
    // With lengths 1 and 3 and t = 0.5, now is 2: the first action finishes and the second gets (2
    // - 1) / 3. At t = 1 everything left finishes, whatever the rounding.
    const bool finished = t >= 1 || now + kActionTimeEpsilon >= start + length;
    // The previous action may have finished up to an epsilon early; waiting here avoids a negative
    // progress.
    if (!finished && now < start) return;
    if (!startedNext_) {
      action->startWithTarget(target_);
      startedNext_ = true;
    }
    if (!finished) {
      action->update(length > 0 ? (now - start) / length : 1);
      return;
    }
    action->update(1);
    action->stop();
    ++next_;
    startedNext_ = false;
  }
}

// --- Spawn ---------------------------------------------------------------------------------

RefPtr<Spawn> Spawn::create(std::initializer_list<RefPtr<FiniteTimeAction>> actions) {
  return create(std::vector<RefPtr<FiniteTimeAction>>(actions));
}

RefPtr<Spawn> Spawn::create(std::vector<RefPtr<FiniteTimeAction>> actions) {
  actions = withoutNulls(std::move(actions));
  const float duration = longestDuration(actions);
  return RefPtr<Spawn>(new Spawn(std::move(actions), duration));
}

Spawn::Spawn(std::vector<RefPtr<FiniteTimeAction>> actions, float duration)
    : ActionInterval(duration), actions_(std::move(actions)), finished_(actions_.size(), false) {}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  std::fill(finished_.begin(), finished_.end(), false);
  // All inner actions start together, so each captures the node as it is before any of them has
  // changed it.
  for (auto& a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
  for (size_t i = 0; i < actions_.size(); ++i)
    if (!finished_[i]) {
      finished_[i] = true;
      actions_[i]->stop();
    }
  ActionInterval::stop();
}

void Spawn::update(float t) {
  const float now = t * duration_;
  for (size_t i = 0; i < actions_.size() && target_; ++i) {
    if (finished_[i]) continue;
    const float length = actions_[i]->getDuration();
    if (t >= 1 || now + kActionTimeEpsilon >= length) {
      // Set before the calls so that a stop() from a call-back skips this action. With lengths 1
      // and 2 and t = 0.75, now is 1.5: the first ends and the second gets 0.75.
      finished_[i] = true;
      actions_[i]->update(1);
      actions_[i]->stop();
    } else {
      actions_[i]->update(now / length);
    }
  }
}

// --- Repeat --------------------------------------------------------------------------------

RefPtr<Repeat> Repeat::create(RefPtr<FiniteTimeAction> action, unsigned times) {
  if (!action) return nullptr;
  return RefPtr<Repeat>(new Repeat(std::move(action), times));
}

// The base is initialised before inner_, so the duration is read while `action` still holds its
// pointer.
Repeat::Repeat(RefPtr<FiniteTimeAction> action, unsigned times)
    : ActionInterval(action->getDuration() * times), inner_(std::move(action)), times_(times) {}

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  completed_ = 0;
  if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
  // After a normal end all passes are counted and the inner action is already stopped, so this is
  // skipped.
  if (completed_ < times_) {
    completed_ = times_;
    inner_->stop();
  }
  ActionInterval::stop();
}

void Repeat::update(float t) {
  const float length = inner_->getDuration();
  const float now = t * duration_;
  // Each pass that has ended is finished exactly once, then the next one starts.
  while (completed_ < times_ && target_) {
    // For an inner length of 0.5 s, three times, at t = 0.5: now is 0.75, the first pass ends at
    // 0.5 and the second gets (0.75 - 0.5) / 0.5 = 0.5.
    const float passEnd = (completed_ + 1) * length;
    if (t < 1 && now + kActionTimeEpsilon < passEnd) {
      inner_->update(length > 0 ? (now - completed_ * length) / length : 1);
      return;
    }
    inner_->update(1);
    inner_->stop();
    ++completed_;
    // Starting again captures fresh state, so a relative move goes on from where the last pass
    // ended.
    if (completed_ < times_) inner_->startWithTarget(target_);
  }
}

// --- RepeatForever -------------------------------------------------------------------------

RefPtr<RepeatForever> RepeatForever::create(RefPtr<ActionInterval> action) {
  if (!action) return nullptr;
  return RefPtr<RepeatForever>(new RepeatForever(std::move(action)));
}

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  inner_->startWithTarget(target);
}

void RepeatForever::stop() {
  inner_->stop();
  Action::stop();
}

void RepeatForever::step(float dt) {
  if (!target_) return;
  inner_->step(dt);
  // target_ is tested again because the step may have run a call-back that stopped this action;
  // restarting would then revive it.
  if (!inner_->isDone() || !target_) return;
  // Carry the overshoot into the next pass so a looping animation keeps its rhythm; a
  // zero-length inner action just runs once per tick.
  const float overshoot =
      inner_->getDuration() > 0 ? inner_->getElapsed() - inner_->getDuration() : 0;
  inner_->stop();
  inner_->startWithTarget(target_);
  // An inner length of 0.5 s with 0.52 s elapsed puts 0.02 s into the new pass.
  if (overshoot > 0) inner_->step(overshoot);
}

}  // namespace engine
