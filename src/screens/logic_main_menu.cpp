#include "screens/logic_main_menu.h"

bool LogicMainMenu::init(DisplayManager* displayManager, GameStatus* gameStatus,
                         DataManager* dataManager) {
  return LogicBase::init(displayManager, gameStatus, dataManager);
}

void LogicMainMenu::ZVDialogClickButtonCallback(int dialogId, int buttonIndex) {
  ZVDialogClickButton(dialogId, buttonIndex);
}
