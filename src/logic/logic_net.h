#pragma once
// An empty screen logic: no main status creates it, and everything it does is the base's.

#include "logic/logic_base.h"

class LogicNet : public LogicBase {};
