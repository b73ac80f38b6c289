/*
 * Keeps touches in the order asked and sends the due ones on, once per frame.
 */
#include "queued_touches.h"

#include <utility>

void QueuedTouches::add(SdlEventRouter::TouchPhase phase, engine::Vec2 pixels) {
  touches_.push_back({phase, pixels, 0});
}

void QueuedTouches::tap(engine::Vec2 pixels) {
  touches_.push_back({SdlEventRouter::TouchPhase::kDown, pixels, 0});
  touches_.push_back({SdlEventRouter::TouchPhase::kUp, pixels, 1});
}

void QueuedTouches::deliverDue(SdlEventRouter& events) {
  std::vector<Touch> later;
  for (Touch& t : touches_) {
    // A lift queued with 1 drops to 0 on the first call and goes out on the second.
    if (t.framesToWait > 0) {
      --t.framesToWait;
      later.push_back(t);
    } else {
      events.touch(t.phase, t.pixels);
    }
  }
  touches_ = std::move(later);
}
