/*
 * Joins gettimeofday's seconds and microseconds into one double; 250000 microseconds add 0.25.
 */
#include "net/socket_base.h"

#include <sys/time.h>

namespace ZVSocketN {

double GetCurrentSysTime() {
  timeval now{};
  gettimeofday(&now, nullptr);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_usec) / 1000000.0;
}

}  // namespace ZVSocketN
