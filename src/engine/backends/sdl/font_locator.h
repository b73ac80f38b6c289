#pragma once
// Finds font files on this machine: by family name through fontconfig, and a default that
// draws both Chinese and Latin text. fontconfig's configuration is loaded once per process and
// every answer is kept, so asking again costs a map look-up.

#include <string>

namespace engine::sdl {

struct FontFile {
  std::string path;   // empty when nothing was found
  int faceIndex = 0;  // face inside a .ttc collection
  bool found() const { return !path.empty(); }
};

// A font that covers Chinese and Latin: fontconfig's best match for Chinese text, else the
// first of the known CJK font paths that exists, else any sans font (Latin only).
FontFile findDefaultCjkFont();
// The font fontconfig picks for `family`, or a file of that name when `family` is a path.
// Not found when fontconfig only offers an unrelated substitute.
FontFile findFontFamily(const std::string& family);

// How many times this process has loaded fontconfig's configuration: 1 after any number of
// look-ups (0 before the first).
int fontConfigurationLoads();

}  // namespace engine::sdl
