/*
 * Turns tick time into progress: timed actions sum dt and report a fraction of their duration,
 * instant ones report 1 once per start.
 */
#include "engine/action.h"

namespace engine {

void ActionInterval::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0;
}

bool ActionInterval::isDone() const { return elapsed_ + kActionTimeEpsilon >= duration_; }

void ActionInterval::step(float dt) {
  elapsed_ += dt;
  // With a non-negative dt a zero duration is already done here, so it is not used as a divisor.
  update(isDone() ? 1.0f : elapsed_ / duration_);
}

void ActionInstant::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  done_ = false;
}

void ActionInstant::step(float dt) {
  if (done_) return;
  done_ = true;
  update(1);
}

}  // namespace engine
