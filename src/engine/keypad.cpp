/*
 * Passes each back or menu key from the host to the registered delegates in turn.
 */
#include "engine/keypad.h"

namespace engine {

void KeypadDispatcher::dispatchBackClicked() {
  delegates_.forEach([](KeypadDelegate* d) { d->keyBackClicked(); });
}

void KeypadDispatcher::dispatchMenuClicked() {
  delegates_.forEach([](KeypadDelegate* d) { d->keyMenuClicked(); });
}

}  // namespace engine
