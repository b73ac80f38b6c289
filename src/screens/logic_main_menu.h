#pragma once
// The main menu's screen logic, current while the main status is 1. The menu shows over the
// logic manager's full-screen background. Its pages, top bar and pop-ups are built on the UI
// toolkit; here it takes the logic manager's and the content layer's hand-overs.

#include "logic/logic_base.h"
#include "logic/main_menu_receiver.h"
#include "net/net_receivers.h"

class LogicMainMenu : public LogicBase, public MainMenuReceiver, public NetMainMenuReceiver {
 public:
  bool init(DisplayManager* displayManager, GameStatus* gameStatus,
            DataManager* dataManager) override;
  // A system dialog's answer passed on by the logic manager (dialogs 2 to 9).
  virtual void ZVDialogClickButton(int dialogId, int buttonIndex) {}
  void ZVDialogClickButtonCallback(int dialogId, int buttonIndex) override;
};
