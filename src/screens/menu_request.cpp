/*
 * Hands a menu request to the main logic through the share controller, with a null data pointer
 * when the body is empty.
 */
#include "screens/menu_request.h"

#include "data/mutable_data.h"
#include "logic/share_controller.h"

void SendMenuRequest(int messageId, const std::string& body) {
  if (body.empty()) {
    ZVShareController::shareContoller()->NoticeMainLogicSendMessage(messageId, nullptr);
    return;
  }
  ZVMutableData data;
  data.AppenString(body);
  ZVShareController::shareContoller()->NoticeMainLogicSendMessage(messageId, &data);
}
