#pragma once
// Diagnostic lines of one kind at a bounded rate: a storm of refusals writes a line now and
// then, each saying how many were left unwritten since the one before.
#include <string>

namespace server {

class LogThrottle {
 public:
  explicit LogThrottle(long long intervalMillis) : interval_(intervalMillis) {}
  // Writes `line` (through diagnostic()) unless a line of this kind was written less than the
  // interval before `now` (milliseconds); then only counts it.
  void line(const std::string& text, long long now);

 private:
  long long interval_;
  long long lastWritten_ = 0;
  bool wroteAny_ = false;
  long long held_ = 0;
};

}  // namespace server
