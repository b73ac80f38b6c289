/*
 * Passes a line to diagnostic() or only counts it; a held count shows up only when a later line
 * gets through.
 */
#include "log_throttle.h"

#include "diagnostics.h"

namespace server {

void LogThrottle::line(const std::string& text, long long now) {
  if (wroteAny_ && now - lastWritten_ < interval_) {
    ++held_;
    return;
  }
  diagnostic(held_ == 0 ? text
                        : text + " (and " + std::to_string(held_) +
                              " more unwritten since the last line)");
  wroteAny_ = true;
  lastWritten_ = now;
  held_ = 0;
}

}  // namespace server
