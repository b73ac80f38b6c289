#pragma once
// The engine's one channel for bad-input messages: one plain line each, no levels. Lines go
// to standard output unless a sink is installed (tests install one to check or silence them).

#include <functional>
#include <string>

namespace engine {

using DiagnosticSink = std::function<void(const std::string& line)>;

// Prints (or hands to the sink) one line; a trailing newline is added when printing.
void diagnostic(const std::string& line);

// Installs `sink` (empty restores printing) and returns the previous one.
DiagnosticSink setDiagnosticSink(DiagnosticSink sink);

}  // namespace engine
