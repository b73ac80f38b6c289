#include "app/screen_logics.h"

#include "logic/screen_logic_factory.h"
#include "screens/logic_main_menu.h"

void installGameScreenLogics() {
  installScreenLogicFactory([](int mainStatus) -> engine::RefPtr<LogicBase> {
    switch (mainStatus) {
      case MainStatusMainMenu: return engine::makeRef<LogicMainMenu>();
      default: return nullptr;
    }
  });
}

void pauseRoundLogic(LogicBase* roundLogic) {}
