/*
 * Holds the two replaceable hooks and, at each call, uses the one that is set or else falls back
 * to the engine.
 */
#include "ui/layout/layout_files.h"

#include "engine/diagnostics.h"
#include "engine/file_utils.h"

namespace ui {
namespace {

// Created on first use, so a hook can be set even during static initialisation.
LayoutPathResolver& pathResolver() {
  static LayoutPathResolver resolver;
  return resolver;
}

LayoutDiagnosticSink& diagnosticSink() {
  static LayoutDiagnosticSink sink;
  return sink;
}

}  // namespace

void setLayoutPathResolver(LayoutPathResolver resolver) { pathResolver() = std::move(resolver); }

std::string resolveLayoutPath(const std::string& name) {
  if (pathResolver()) return pathResolver()(name);
  std::string full = engine::FileUtils::instance().fullPathForFilename(name);
  // An empty search result means not found.
  return full.empty() ? name : full;
}

void setLayoutDiagnosticSink(LayoutDiagnosticSink sink) { diagnosticSink() = std::move(sink); }

void reportLayoutProblem(const std::string& line) {
  if (diagnosticSink()) {
    diagnosticSink()(line);
    return;
  }
  engine::diagnostic(line);
}

}  // namespace ui
