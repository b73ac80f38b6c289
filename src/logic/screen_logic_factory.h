#pragma once
// How the logic manager gets its screen logics without knowing the screens: the application
// installs a factory that constructs the logic of a main status (LogicMainMenu for 1,
// LogicGamePlaying for 2). The logic manager initialises and owns what it returns.

#include <functional>

#include "engine/ref.h"

class LogicBase;

// Returns a new, not yet initialised logic for `mainStatus`, or null when that status has none.
using ScreenLogicFactory = std::function<engine::RefPtr<LogicBase>(int mainStatus)>;

// Installs the process-wide factory (empty: no screen logics are created). Main thread only.
void installScreenLogicFactory(ScreenLogicFactory factory);
const ScreenLogicFactory& screenLogicFactory();
