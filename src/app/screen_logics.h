#pragma once
// Binds the logic manager's screen logic factory to the game's screens: main status 1 makes a
// LogicMainMenu, 2 a LogicGamePlaying.

class LogicBase;

void installGameScreenLogics();

// Pauses the round logic of main status 2 (as the app does when it goes to the background).
void pauseRoundLogic(LogicBase* roundLogic);
