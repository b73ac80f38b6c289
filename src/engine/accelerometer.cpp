#include "engine/accelerometer.h"

#include <algorithm>

namespace engine {

void AccelerometerDispatcher::addDelegate(AccelerometerDelegate* delegate) {
  if (delegate && !isRegistered(delegate)) delegates_.push_back(delegate);
}

void AccelerometerDispatcher::removeDelegate(AccelerometerDelegate* delegate) {
  std::erase(delegates_, delegate);
}

bool AccelerometerDispatcher::isRegistered(const AccelerometerDelegate* delegate) const {
  return std::find(delegates_.begin(), delegates_.end(), delegate) != delegates_.end();
}

void AccelerometerDispatcher::dispatch(const Acceleration& acceleration) {
  const std::vector<AccelerometerDelegate*> snapshot = delegates_;
  for (AccelerometerDelegate* delegate : snapshot)
    if (isRegistered(delegate)) delegate->didAccelerate(acceleration);
}

}  // namespace engine
