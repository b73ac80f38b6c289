/*
 * Follows a single touch in followed_: a begin adopts it, and moves and ends are passed on only
 * when their set contains it. Losing focus ends it early, so the logic manager still gets its
 * ended call. The raw sets go to the multi-touch delegate last, whatever became of the followed
 * touch.
 */
#include "logic/control_manager.h"

#include <algorithm>

#include "logic/logic_manager.h"
#include "platform/platform_services.h"

namespace {
constexpr int kTouchPriority = -128;

// Built on first use, so a query can be installed however early the application does it.
ControlManager::TextFieldTouchQuery& textFieldQuery() {
  static ControlManager::TextFieldTouchQuery query;
  return query;
}
}  // namespace

void ControlManager::setTextFieldTouchQuery(TextFieldTouchQuery query) {
  textFieldQuery() = std::move(query);
}

bool ControlManager::initWithData(LogicManager* logicManager) {
  if (!engine::Layer::init()) return false;
  // The layer registers as a standard delegate at this priority while it is in the scene.
  setTouchPriority(kTouchPriority);
  setTouchEnabled(true);
  logicManager_ = logicManager;
  return true;
}

void ControlManager::SetMultiTouchDelegate(engine::Layer* layer) {
  multiTouchDelegate_ = layer;
  PlatformSetMultipleTouchEnabled(layer != nullptr);
}

void ControlManager::SetAccelerometerLayer(engine::Layer* layer) {
  if (accelerometerLayer_ && accelerometerLayer_ != layer) {
    accelerometerLayer_->setAccelerometerEnabled(false);
  }
  accelerometerLayer_ = layer;
  if (layer) layer->setAccelerometerEnabled(true);
}

void ControlManager::ControllWillResignActive() {
  if (!followed_) return;
  // The local reference keeps the touch alive once followed_ is cleared, and clearing first means
  // a call back into this class finds nothing followed.
  engine::RefPtr<engine::Touch> touch = followed_;
  followed_.reset();
  if (logicManager_) {
    logicManager_->LogicMgrTouchEnded(touch->getLocation(), touch->getPreviousLocation());
  }
}

bool ControlManager::containsFollowed(const engine::TouchSet& touches) const {
  for (engine::Touch* touch : touches) {
    if (!touch) return false;
    if (touch == followed_.get()) return true;
  }
  return false;
}

void ControlManager::touchesBegan(const engine::TouchSet& touches) {
  // A new set without the followed touch drops it with no ended call, which frees the place for
  // the set's first touch.
  if (followed_ && std::find(touches.begin(), touches.end(), followed_.get()) == touches.end()) {
    followed_.reset();
  }
  if (!touches.empty() && !followed_ && touches.front()) {
    engine::Touch* touch = touches.front();
    const engine::Vec2 location = touch->getLocation();
    const TextFieldTouchQuery& takenByTextField = textFieldQuery();
    // A touch taken by a text field is not followed, so its moves and end stay hidden from the
    // logic manager too.
    if (!takenByTextField || !takenByTextField(location)) {
      if (logicManager_) logicManager_->LogicMgrTouchBegan(location, 1);
      followed_ = touch;
    }
  }
  if (multiTouchDelegate_) multiTouchDelegate_->touchesBegan(touches);
}

void ControlManager::touchesMoved(const engine::TouchSet& touches) {
  if (containsFollowed(touches) && logicManager_) {
    logicManager_->LogicMgrTouchMoved(followed_->getLocation(), followed_->getPreviousLocation());
  }
  if (multiTouchDelegate_) multiTouchDelegate_->touchesMoved(touches);
}

void ControlManager::touchesEnded(const engine::TouchSet& touches) {
  if (containsFollowed(touches)) {
    engine::RefPtr<engine::Touch> touch = followed_;
    followed_.reset();
    if (logicManager_) {
      logicManager_->LogicMgrTouchEnded(touch->getLocation(), touch->getPreviousLocation());
    }
  }
  if (multiTouchDelegate_) multiTouchDelegate_->touchesEnded(touches);
}
