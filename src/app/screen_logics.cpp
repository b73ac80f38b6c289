/*
 * Gives the logic layer a lambda that builds a screen's logic from its main status, and pauses a
 * round through a checked downcast.
 */
#include "app/screen_logics.h"

#include "gameplay/logic_game_playing.h"
#include "logic/screen_logic_factory.h"
#include "screens/logic_main_menu.h"

void installGameScreenLogics() {
  installScreenLogicFactory([](int mainStatus) -> engine::RefPtr<LogicBase> {
    switch (mainStatus) {
      case MainStatusMainMenu:
        return engine::makeRef<LogicMainMenu>();
      case MainStatusGamePlaying:
        return engine::makeRef<LogicGamePlaying>();
      default:
        return nullptr;
    }
  });
}

void pauseRoundLogic(LogicBase* roundLogic) {
  // Null or another screen's logic fails the cast, so nothing happens.
  if (auto* round = dynamic_cast<LogicGamePlaying*>(roundLogic)) round->changeGameStatusPause();
}
