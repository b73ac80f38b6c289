/*
 * A single meeting point through which other code reaches the control, logic and net managers
 * without holding them. init() stores the three pointers, and each forwarding call drops its
 * message when its manager is null. The accelerometer interval goes straight to the platform
 * instead.
 */
#include "logic/share_controller.h"

#include "logic/control_manager.h"
#include "logic/logic_manager.h"
#include "net/net_data_manager.h"
#include "platform/platform_services.h"

namespace {
ZVShareController* g_shared = nullptr;
}  // namespace

ZVShareController* ZVShareController::shareContoller() {
  // Made on first use. After a release the next call makes a fresh object, which needs its own
  // init() to get the managers.
  if (!g_shared) g_shared = new ZVShareController();
  return g_shared;
}

void ZVShareController::ReleaseShareController() {
  delete g_shared;
  // Without this reset the next shareContoller() would return the deleted object. A second release
  // is harmless, as deleting null does nothing.
  g_shared = nullptr;
}

bool ZVShareController::init(ControlManager* controlManager, LogicManager* logicManager,
                             NetDataManager* netDataManager) {
  controlManager_ = controlManager;
  logicManager_ = logicManager;
  netDataManager_ = netDataManager;
  return true;
}

void ZVShareController::NoticeMainLogicSendMessage(int messageId, ZVMutableData* body) {
  if (logicManager_) logicManager_->NoticeMainLogicSendMessage(messageId, body);
}

void ZVShareController::NoticeNetDataMgrSendMessage(int messageId, ZVMutableData* body) {
  if (netDataManager_) netDataManager_->NoticeNetDataMgrSendMessage(messageId, body);
}

void ZVShareController::SetMultiTouchDelegate(engine::Layer* layer) {
  if (controlManager_) controlManager_->SetMultiTouchDelegate(layer);
}

void ZVShareController::SetAccelerometerLayer(engine::Layer* layer) {
  if (controlManager_) controlManager_->SetAccelerometerLayer(layer);
}

void ZVShareController::SetAccelerometerInterval(float seconds) {
  PlatformSetAccelerometerInterval(seconds);
}
