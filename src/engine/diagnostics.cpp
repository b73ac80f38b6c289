#include "engine/diagnostics.h"

#include <cstdio>

namespace engine {
namespace {
DiagnosticSink& currentSink() {
  static DiagnosticSink sink;
  return sink;
}
}  // namespace

void diagnostic(const std::string& line) {
  if (const DiagnosticSink& sink = currentSink()) {
    sink(line);
    return;
  }
  std::fputs(line.c_str(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

DiagnosticSink setDiagnosticSink(DiagnosticSink sink) {
  DiagnosticSink previous = std::move(currentSink());
  currentSink() = std::move(sink);
  return previous;
}

}  // namespace engine
