#pragma once
// One plain diagnostic line on stdout, the way every layer reports bad input.

#include <string>

namespace engine::sdl {

void printDiagnostic(const std::string& line);

}  // namespace engine::sdl
