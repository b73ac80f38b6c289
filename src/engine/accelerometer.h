#pragma once
// Device tilt readings. Delegates are not owned and must unregister before they are destroyed.

#include "engine/delegate_list.h"

namespace engine {

// In units of g; `timestamp` in seconds as the host reports it.
struct Acceleration {
  double x = 0, y = 0, z = 0;
  double timestamp = 0;
};

class AccelerometerDelegate {
 public:
  virtual ~AccelerometerDelegate() = default;
  virtual void didAccelerate(const Acceleration& acceleration) {}
};

class AccelerometerDispatcher {
 public:
  void addDelegate(AccelerometerDelegate* delegate) { delegates_.add(delegate); }
  void removeDelegate(AccelerometerDelegate* delegate) { delegates_.remove(delegate); }
  void removeAllDelegates() { delegates_.clear(); }
  bool isRegistered(const AccelerometerDelegate* delegate) const {
    return delegates_.contains(delegate);
  }
  // Host entry point: every registered delegate, in registration order.
  void dispatch(const Acceleration& acceleration);

 private:
  DelegateList<AccelerometerDelegate> delegates_;
};

}  // namespace engine
