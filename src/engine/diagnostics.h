#pragma once
// The library's one channel for diagnostic lines: one plain line each, no levels. Lines go to
// the platform's log (standard output on the desktop, the Android log with the tag "Lumerath"
// on a phone) unless a sink is installed (tests install one to check or silence them).
// Any thread may write a line; lines never interleave.

#include <functional>
#include <string>

namespace engine {

using DiagnosticSink = std::function<void(const std::string& line)>;

// Writes (or hands to the sink) one line; a trailing newline is added when printing.
void diagnostic(const std::string& line);

// Installs `sink` (empty restores the platform's log) and returns the previous one.
DiagnosticSink setDiagnosticSink(DiagnosticSink sink);

}  // namespace engine
