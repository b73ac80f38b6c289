#pragma once
// A game that only logs in and buys, against the local game server: the stand-in main menu
// and one run of the game, for the store tests that break the link or kill the game.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "data/data_manager.h"
#include "data/local_user.h"
#include "data/mutable_data.h"
#include "logic/game_run.h"
#include "logic/logic_manager.h"
#include "logic/main_menu_receiver.h"
#include "logic/purchase_requests.h"
#include "logic/share_controller.h"
#include "net/loopback_peer.h"
#include "net/net_data_manager.h"
#include "net/net_manager.h"
#include "net/net_requests.h"
#include "net/net_settings.h"
#include "platform/simple_iap.h"

namespace buyer_game {

constexpr int kOfferIndex = 1;  // 55 diamonds
constexpr long long kOfferDiamonds = 55;
constexpr int kPayType = 1;

// Logs in, and registers a device the server does not know.
class LoginMenu : public LogicBase, public MainMenuReceiver, public NetMainMenuReceiver {
 public:
  void SendLoginByUserUDID() override {
    ZVMutableData body;
    body.AppenString(NetRequests::Login(SimpleIAP::sharedIAP()->PlatformDeviceUDID(), 0, 0));
    ZVShareController::shareContoller()->NoticeMainLogicSendMessage(1001, &body);
  }
  void ReceiveLoginResult(int result, UserInfo*) override {
    if (result == 0) ++logins;
    if (result != 2) return;
    ZVMutableData body;
    body.AppenString(
        NetRequests::Register(SimpleIAP::sharedIAP()->PlatformDeviceUDID(), "Buyer", 0, 0));
    ZVShareController::shareContoller()->NoticeMainLogicSendMessage(1003, &body);
  }
  void ReceiveRegisterResult(int result, UserInfo* info) override {
    if (result == 0 && info) {
      DataLocalUser::sharedUserData()->setUserInfo(info);
      ++logins;
    }
  }
  int logins = 0;
};

// One run of the game that logs in with the stand-in menu.
struct GameRun : GameRunOf<LogicManager> {
  LoginMenu* menu() { return dynamic_cast<LoginMenu*>(logic->getMainMenuLogic()); }
  bool start() {
    tick();  // the menu is created on the first tick
    if (!menu()) return false;
    const int before = menu()->logins;
    menu()->SendLoginByUserUDID();
    return until([&] { return menu()->logins > before; }, "a login");
  }
  PurchaseJournal& journal() { return *logic->getPurchaseJournal(); }
  bool journalEmpty() { return journal().entries().empty(); }
  long long diamonds() { return DataLocalUser::sharedUserData()->getDiamondCnt(); }
};

}  // namespace buyer_game
