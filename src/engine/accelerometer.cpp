/*
 * Passes each tilt reading on to the registered delegates.
 */
#include "engine/accelerometer.h"

namespace engine {

void AccelerometerDispatcher::dispatch(const Acceleration& acceleration) {
  delegates_.forEach([&](AccelerometerDelegate* d) { d->didAccelerate(acceleration); });
}

}  // namespace engine
