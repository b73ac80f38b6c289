#include "diagnostics.h"

#include <unistd.h>

#include <cerrno>
#include <mutex>

namespace server {
namespace {

std::mutex& sinkMutex() {
  static std::mutex m;
  return m;
}

DiagnosticSink& installedSink() {
  static DiagnosticSink sink;
  return sink;
}

// One write call per line where the kernel allows it, so lines of a crash are not lost in a
// stdio buffer and lines of two writers never interleave mid-line.
void writeLine(const std::string& line) {
  const std::string whole = line + "\n";
  std::size_t written = 0;
  while (written < whole.size()) {
    const ssize_t n = ::write(STDERR_FILENO, whole.data() + written, whole.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    written += std::size_t(n);
  }
}

}  // namespace

void diagnostic(const std::string& line) {
  std::lock_guard<std::mutex> lock(sinkMutex());
  if (installedSink()) {
    installedSink()(line);
    return;
  }
  writeLine(line);
}

DiagnosticSink setDiagnosticSink(DiagnosticSink sink) {
  std::lock_guard<std::mutex> lock(sinkMutex());
  DiagnosticSink previous = std::move(installedSink());
  installedSink() = std::move(sink);
  return previous;
}

}  // namespace server
