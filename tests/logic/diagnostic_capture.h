#pragma once
// Collects the engine's diagnostic lines while it lives (so expected ones are checked, not
// printed) and restores the previous sink afterwards.

#include <string>
#include <vector>

#include "engine/diagnostics.h"

class DiagnosticCapture {
 public:
  DiagnosticCapture()
      : previous_(engine::setDiagnosticSink(
            [this](const std::string& line) { lines_.push_back(line); })) {}
  ~DiagnosticCapture() { engine::setDiagnosticSink(previous_); }
  DiagnosticCapture(const DiagnosticCapture&) = delete;
  DiagnosticCapture& operator=(const DiagnosticCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  bool saw(const std::string& part) const {
    for (const std::string& line : lines_) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }

 private:
  std::vector<std::string> lines_;
  engine::DiagnosticSink previous_;
};
