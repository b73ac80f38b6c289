#pragma once
// Collects the server's diagnostic lines while it lives, so expected ones are checked instead of
// printed, and restores the previous sink afterwards. Lines may come from the loop's thread.
#include <mutex>
#include <string>
#include <vector>

#include "diagnostics.h"

namespace server::testing {

class DiagnosticCapture {
 public:
  DiagnosticCapture()
      : previous_(setDiagnosticSink([this](const std::string& line) {
          std::lock_guard<std::mutex> lock(mutex_);
          lines_.push_back(line);
        })) {}
  ~DiagnosticCapture() { setDiagnosticSink(previous_); }
  DiagnosticCapture(const DiagnosticCapture&) = delete;
  DiagnosticCapture& operator=(const DiagnosticCapture&) = delete;

  // How many lines so far contain `part`.
  int count(const std::string& part) const {
    std::lock_guard<std::mutex> lock(mutex_);
    int n = 0;
    for (const std::string& line : lines_) n += line.find(part) != std::string::npos;
    return n;
  }
  bool saw(const std::string& part) const { return count(part) > 0; }
  // Every line so far, one per line, for failure messages.
  std::string text() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string all;
    for (const std::string& line : lines_) all += line + "\n";
    return all;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  DiagnosticSink previous_;
};

}  // namespace server::testing
