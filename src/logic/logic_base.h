#pragma once
// The common base of the screen logics (main menu, round). A screen logic is a layer owned by
// the logic manager while its main status is current. It never switches screens itself: it
// writes the next main status (and the sub- and detail status the next screen opens with) into
// the shared GameStatus, and the logic manager swaps screens on its next tick.

#include "engine/geometry.h"
#include "engine/layer.h"
#include "logic/game_status.h"
#include "ui/zv_ui_layer_protocol.h"

class DataManager;
class DisplayManager;

class LogicBase : public engine::Layer, public ZVUILayerProtocol {
 public:
  using engine::Layer::init;
  // Keeps the three pointers (none owned) and copies the shared status into the own copy.
  // Subclasses call this first; false means the layer could not be set up.
  virtual bool init(DisplayManager* displayManager, GameStatus* gameStatus,
                    DataManager* dataManager);

  // A system dialog's button, passed on by the logic manager while this screen is current.
  virtual void ZVDialogClickButtonCallback(int dialogId, int buttonIndex) {}

  // The logic manager's tick (dt in seconds) and the followed touch, in design points. Called
  // only while this screen's main status is current. They do nothing in the base.
  virtual void updateStatus(float dt) {}
  virtual void LogicTouchBegan(engine::Vec2 location, int touchNumber) {}
  virtual void LogicTouchMoved(engine::Vec2 location, engine::Vec2 previousLocation) {}
  virtual void LogicTouchEnded(engine::Vec2 location, engine::Vec2 previousLocation) {}

  // Shows the translucent shade behind a pop-up (black at 127 of 255 over the window, z 10)
  // and disables this screen's touches; does nothing when the shade already shows.
  void addUIAlphaLayerWithPopOutBox();
  // Removes the shade and enables touches again; does nothing without a shade.
  void removeUIAlphaLayer();
  bool isLogicTouchEnabled() const { return touchEnabled_; }

 protected:
  DisplayManager* displayManager_ = nullptr;
  GameStatus* gameStatus_ = nullptr;  // the shared status: write transitions here
  DataManager* dataManager_ = nullptr;
  GameStatus ownStatus_;  // a copy taken at init; screens remember sub-states here
  engine::LayerColor* popUpShade_ = nullptr;  // child of this layer while shown
  bool touchEnabled_ = true;
};
