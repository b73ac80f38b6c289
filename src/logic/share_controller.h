#pragma once
// The shared controller: the one object through which any screen reaches the logic manager
// and the network content layer, and through which touch and accelerometer settings reach the
// control manager. Screens never hold those managers themselves. Main thread only.

class ControlManager;
class LogicManager;
class NetDataManager;
class ZVMutableData;

namespace engine {
class Layer;
}

class ZVShareController {
 public:
  // The one controller, created on first use with nothing set; ReleaseShareController()
  // deletes it.
  static ZVShareController* shareContoller();
  static void ReleaseShareController();

  // Keeps the three managers (none owned); any may be null. Returns true.
  bool init(ControlManager* controlManager, LogicManager* logicManager,
            NetDataManager* netDataManager);

  // A screen's request to the server through the logic manager (the body stays the caller's).
  // Dropped while no logic manager is set.
  void NoticeMainLogicSendMessage(int messageId, ZVMutableData* body);
  // The logic manager's hand-over to the content layer; dropped while none is set.
  void NoticeNetDataMgrSendMessage(int messageId, ZVMutableData* body);

  // Forwarded to the control manager; nothing without one.
  void SetMultiTouchDelegate(engine::Layer* layer);
  void SetAccelerometerLayer(engine::Layer* layer);
  void SetAccelerometerInterval(float seconds);

  ControlManager* getControlManager() const { return controlManager_; }
  LogicManager* getLogicManager() const { return logicManager_; }
  NetDataManager* getNetDataManager() const { return netDataManager_; }

 private:
  ControlManager* controlManager_ = nullptr;
  LogicManager* logicManager_ = nullptr;
  NetDataManager* netDataManager_ = nullptr;
};
