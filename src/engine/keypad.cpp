#include "engine/keypad.h"

#include <algorithm>

namespace engine {

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
  if (delegate && !isRegistered(delegate)) delegates_.push_back(delegate);
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
  std::erase(delegates_, delegate);
}

bool KeypadDispatcher::isRegistered(const KeypadDelegate* delegate) const {
  return std::find(delegates_.begin(), delegates_.end(), delegate) != delegates_.end();
}

template <class Call>
void KeypadDispatcher::dispatch(Call call) {
  // A delegate may unregister itself or others from its handler: walk a copy and skip
  // anyone no longer registered.
  const std::vector<KeypadDelegate*> snapshot = delegates_;
  for (KeypadDelegate* delegate : snapshot)
    if (isRegistered(delegate)) call(delegate);
}

void KeypadDispatcher::dispatchBackClicked() {
  dispatch([](KeypadDelegate* d) { d->keyBackClicked(); });
}

void KeypadDispatcher::dispatchMenuClicked() {
  dispatch([](KeypadDelegate* d) { d->keyMenuClicked(); });
}

}  // namespace engine
