#pragma once
// The one receiver of the engine's touch events. It follows one finger at a time, lets text
// fields take a new touch first, and hands the followed finger's began, moved and ended events
// to the logic manager in design points. Screens that ask (through the shared controller) also
// get the raw touch sets or the accelerometer. Main thread only.

#include <functional>

#include "engine/layer.h"
#include "engine/touch.h"

class LogicManager;

class ControlManager : public engine::Layer {
 public:
  using engine::Layer::init;
  // Registers for touches (standard delegate, priority -128) and keeps the logic manager
  // (not owned).
  bool initWithData(LogicManager* logicManager);

  // The layer that also gets every raw touch set (null: none); multi-touch is enabled exactly
  // while one is set.
  void SetMultiTouchDelegate(engine::Layer* layer);
  // The layer that gets the accelerometer (null: none).
  void SetAccelerometerLayer(engine::Layer* layer);
  // The app lost focus: ends the followed touch on the screen.
  void ControllWillResignActive();

  // Asked first about every new touch (design points): true when a text field takes it, and
  // then no screen hears of that touch. The application installs the text fields' query
  // (ZVTextField::TouchTextFieldByLocation); empty: no text field takes touches.
  using TextFieldTouchQuery = std::function<bool(engine::Vec2 location)>;
  static void setTextFieldTouchQuery(TextFieldTouchQuery query);

  void touchesBegan(const engine::TouchSet& touches) override;
  void touchesMoved(const engine::TouchSet& touches) override;
  void touchesEnded(const engine::TouchSet& touches) override;

  const engine::Touch* getFollowedTouch() const { return followed_.get(); }

 private:
  // The followed touch if it is in `touches` (the walk stops at a null entry).
  bool containsFollowed(const engine::TouchSet& touches) const;

  LogicManager* logicManager_ = nullptr;
  engine::Layer* multiTouchDelegate_ = nullptr;
  engine::Layer* accelerometerLayer_ = nullptr;
  // Held so a touch the dispatcher forgets between events is not read after it is gone.
  engine::RefPtr<engine::Touch> followed_;
};
