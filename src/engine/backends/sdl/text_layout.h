#pragma once
// Line breaking for system-font labels, kept apart from SDL_ttf so it can be tested with any
// measure. Latin words stay whole where they fit; Chinese text may break between any two
// characters; a word wider than the box is cut between characters.

#include <functional>
#include <string>
#include <vector>

namespace engine::sdl {

// Width in pixels of a UTF-8 string as the font draws it.
using MeasureText = std::function<float(const std::string&)>;

// Splits `text` at '\n' and, when `maxWidth` > 0, wraps each paragraph to lines no wider
// than `maxWidth` (a single character wider than that still gets its own line). Spaces at a
// wrap are dropped. Invalid UTF-8 bytes are kept as single characters.
std::vector<std::string> breakLines(const std::string& text, float maxWidth,
                                    const MeasureText& measure);

}  // namespace engine::sdl
