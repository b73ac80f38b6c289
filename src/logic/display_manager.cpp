/*
 * Keeps the status pointer only when the base layer's init succeeds.
 */
#include "logic/display_manager.h"

bool DisplayManager::init(const GameStatus* status) {
  if (!engine::Layer::init()) return false;
  status_ = status;
  return true;
}
