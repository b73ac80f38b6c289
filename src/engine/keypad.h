#pragma once
// The hardware back and menu keys. Delegates are not owned and must unregister before they
// are destroyed (layers do so when they leave the scene).

#include "engine/delegate_list.h"

namespace engine {

class KeypadDelegate {
 public:
  virtual ~KeypadDelegate() = default;
  virtual void keyBackClicked() {}
  virtual void keyMenuClicked() {}
};

// Hands each key to every registered delegate, in registration order.
class KeypadDispatcher {
 public:
  void addDelegate(KeypadDelegate* delegate) { delegates_.add(delegate); }
  void removeDelegate(KeypadDelegate* delegate) { delegates_.remove(delegate); }
  void removeAllDelegates() { delegates_.clear(); }
  bool isRegistered(const KeypadDelegate* delegate) const { return delegates_.contains(delegate); }

  // Host entry points.
  void dispatchBackClicked();
  void dispatchMenuClicked();

 private:
  DelegateList<KeypadDelegate> delegates_;
};

}  // namespace engine
