#include "engine/diagnostics.h"

#include <cstdio>
#include <mutex>

#if defined(__ANDROID__)
#include <android/log.h>
#endif

namespace engine {
namespace {

// Lines come from the game thread and from the network's threads alike.
std::recursive_mutex& sinkMutex() {
  static std::recursive_mutex mutex;
  return mutex;
}

DiagnosticSink& currentSink() {
  static DiagnosticSink sink;
  return sink;
}

// Standard output is lost on a phone; the system log is where its developer looks.
void writeToPlatformLog(const std::string& line) {
#if defined(__ANDROID__)
  __android_log_write(ANDROID_LOG_INFO, "Lumerath", line.c_str());
#else
  std::fputs(line.c_str(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
#endif
}

}  // namespace

void diagnostic(const std::string& line) {
  // Recursive: a sink may itself report a line (tests forward to the previous sink).
  const std::lock_guard<std::recursive_mutex> lock(sinkMutex());
  if (const DiagnosticSink& sink = currentSink()) {
    sink(line);
    return;
  }
  writeToPlatformLog(line);
}

DiagnosticSink setDiagnosticSink(DiagnosticSink sink) {
  const std::lock_guard<std::recursive_mutex> lock(sinkMutex());
  DiagnosticSink previous = std::move(currentSink());
  currentSink() = std::move(sink);
  return previous;
}

}  // namespace engine
