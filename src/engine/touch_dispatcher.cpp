/*
 * Turns the host's finger reports into Touch objects and passes them to the registered delegates.
 * The four entry points go through handle(), which keeps one Touch per finger id from begin to
 * end, and then dispatch(), which calls the delegates in order. Delegates may register or
 * unregister from inside a callback: handlers_ is then only marked, changed or appended to, and is
 * sorted and compacted when the outermost dispatch ends.
 */
#include "engine/touch_dispatcher.h"

#include <algorithm>

#include "engine/director.h"

namespace engine {

void TouchDispatcher::addStandardDelegate(TouchDelegate* delegate, int priority) {
  if (!delegate) return;
  for (Handler& handler : handlers_) {
    // An entry already marked removed does not count: a delegate removed and added again within
    // one dispatch gets a new entry and a new place in the order.
    if (handler.delegate == delegate && !handler.removed) {
      handler.priority = priority;
      if (!dispatching_) sortAndCompact();
      return;
    }
  }
  handlers_.push_back({delegate, priority, nextOrder_++, false});
  if (!dispatching_) sortAndCompact();
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
  for (Handler& handler : handlers_)
    if (handler.delegate == delegate) handler.removed = true;
  if (!dispatching_) sortAndCompact();
}

void TouchDispatcher::removeAllDelegates() {
  for (Handler& handler : handlers_) handler.removed = true;
  if (!dispatching_) sortAndCompact();
}

void TouchDispatcher::reset() {
  removeAllDelegates();
  touches_.clear();
}

void TouchDispatcher::setPriority(int priority, TouchDelegate* delegate) {
  // addStandardDelegate() would register an unknown delegate, so that case is ruled out first.
  if (isRegistered(delegate)) addStandardDelegate(delegate, priority);
}

bool TouchDispatcher::isRegistered(const TouchDelegate* delegate) const {
  return std::any_of(handlers_.begin(), handlers_.end(), [&](const Handler& handler) {
    return handler.delegate == delegate && !handler.removed;
  });
}

void TouchDispatcher::sortAndCompact() {
  std::erase_if(handlers_, [](const Handler& handler) { return handler.removed; });
  // std::sort does not keep equal elements in place; the unique `order` settles ties.
  std::sort(handlers_.begin(), handlers_.end(), [](const Handler& a, const Handler& b) {
    return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
  });
}

void TouchDispatcher::handleTouchesBegan(const std::vector<TouchInput>& inputs) {
  handle(Phase::kBegan, inputs);
}
void TouchDispatcher::handleTouchesMoved(const std::vector<TouchInput>& inputs) {
  handle(Phase::kMoved, inputs);
}
void TouchDispatcher::handleTouchesEnded(const std::vector<TouchInput>& inputs) {
  handle(Phase::kEnded, inputs);
}
void TouchDispatcher::handleTouchesCancelled(const std::vector<TouchInput>& inputs) {
  handle(Phase::kCancelled, inputs);
}

void TouchDispatcher::handle(Phase phase, const std::vector<TouchInput>& inputs) {
  const Director& director = Director::instance();
  std::vector<RefPtr<Touch>> held;  // keeps ended touches alive through the dispatch
  TouchSet set;
  for (const TouchInput& input : inputs) {
    auto it = touches_.find(input.id);
    if (phase == Phase::kBegan) {
      // A begin for an id still down restarts that finger.
      RefPtr<Touch> touch = makeRef<Touch>(input.id);
      touches_[input.id] = touch;
      it = touches_.find(input.id);
    } else if (it == touches_.end()) {
      continue;  // moves or ends of a finger we never saw begin
    }
    Touch* touch = it->second.get();
    touch->setTouchInfo(director.convertToGL(input.pixels),
                        director.convertToDesignView(input.pixels));
    held.push_back(it->second);
    set.push_back(touch);
    // Erased before the delegates run, so activeTouchCount() no longer counts this finger during
    // its own end event.
    if (phase == Phase::kEnded || phase == Phase::kCancelled) touches_.erase(it);
  }
  if (set.empty() || !dispatchEvents_) return;
  dispatch(phase, set);
}

void TouchDispatcher::dispatch(Phase phase, const TouchSet& set) {
  // A counter, not a flag: if a delegate causes another event, the end of the inner dispatch must
  // not compact handlers_ under the outer loop.
  ++dispatching_;
  // Delegates registered during this dispatch get the next event, not this one.
  const size_t count = handlers_.size();
  // By index, since a registration in a callback may reallocate the vector.
  for (size_t i = 0; i < count; ++i) {
    // Tested just before each call: an earlier delegate of this same event may have removed this
    // one.
    if (handlers_[i].removed) continue;
    TouchDelegate* delegate = handlers_[i].delegate;
    switch (phase) {
      case Phase::kBegan:
        delegate->touchesBegan(set);
        break;
      case Phase::kMoved:
        delegate->touchesMoved(set);
        break;
      case Phase::kEnded:
        delegate->touchesEnded(set);
        break;
      case Phase::kCancelled:
        delegate->touchesCancelled(set);
        break;
    }
  }
  --dispatching_;
  if (!dispatching_) sortAndCompact();
}

}  // namespace engine
