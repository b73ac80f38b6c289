#include "engine/backends/sdl/diagnostics.h"

#include <cstdio>

namespace engine::sdl {

void printDiagnostic(const std::string& line) {
  std::fputs(line.c_str(), stdout);
  std::fputc('\n', stdout);
  // Flushed so the line is not lost if the process dies right after a bad asset.
  std::fflush(stdout);
}

}  // namespace engine::sdl
