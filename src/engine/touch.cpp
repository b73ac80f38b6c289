/*
 * Stores each reported finger position and keeps the one before it, so that getDelta() covers one
 * step.
 */
#include "engine/touch.h"

namespace engine {

void Touch::setTouchInfo(Vec2 location, Vec2 locationInView) {
  previous_ = started_ ? location_ : location;
  if (!started_) start_ = location;
  started_ = true;
  location_ = location;
  locationInView_ = locationInView;
}

}  // namespace engine
