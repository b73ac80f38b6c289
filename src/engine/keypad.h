#pragma once
// The hardware back and menu keys. Delegates are not owned and must unregister before they
// are destroyed (layers do so when they leave the scene).

#include <vector>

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
  void addDelegate(KeypadDelegate* delegate);
  void removeDelegate(KeypadDelegate* delegate);
  void removeAllDelegates() { delegates_.clear(); }
  bool isRegistered(const KeypadDelegate* delegate) const;

  // Host entry points.
  void dispatchBackClicked();
  void dispatchMenuClicked();

 private:
  template <class Call>
  void dispatch(Call call);
  std::vector<KeypadDelegate*> delegates_;
};

}  // namespace engine
