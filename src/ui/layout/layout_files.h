#pragma once
// Where layout files are found and where their problems are told. Both are process-wide hooks
// the host sets once at start-up (main thread); tests replace them to read fixtures and to
// capture the diagnostic lines.

#include <functional>
#include <string>

namespace ui {

// Turns a layout name into the path that is read. The default takes the first match in the
// engine's resource search paths, else the name as given.
using LayoutPathResolver = std::function<std::string(const std::string& name)>;
void setLayoutPathResolver(LayoutPathResolver resolver);  // empty restores the default
std::string resolveLayoutPath(const std::string& name);

// Receives each problem found in a layout as one line (no newline). The default prints it to
// standard output.
using LayoutDiagnosticSink = std::function<void(const std::string& line)>;
void setLayoutDiagnosticSink(LayoutDiagnosticSink sink);  // empty restores the default
void reportLayoutProblem(const std::string& line);

}  // namespace ui
