#pragma once
// The server's one channel for diagnostics: one plain line each, written whole to standard
// error at once, so every line reaches a log file even when the process dies right after it.
// Tests install a sink to check or silence the lines they expect.
#include <functional>
#include <string>

namespace server {

using DiagnosticSink = std::function<void(const std::string& line)>;

// Writes `line` and a newline to standard error, or hands the line to the installed sink.
// Safe from any thread.
void diagnostic(const std::string& line);

// Installs `sink` (empty restores standard error) and returns the previous one.
DiagnosticSink setDiagnosticSink(DiagnosticSink sink);

}  // namespace server
