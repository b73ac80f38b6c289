// The font look-up of a phone, which has no fontconfig: Android's system fonts are files of
// known names in /system/fonts. Built instead of font_locator.cpp where fontconfig is absent.

#include <filesystem>

#include "engine/backends/sdl/font_locator.h"

namespace engine::sdl {
namespace {

constexpr const char* kFontFolder = "/system/fonts/";

// Chinese and Latin first (newer phones, then older ones), then Latin only.
constexpr const char* kDefaultCandidates[] = {
    "NotoSansCJK-Regular.ttc",   "NotoSansSC-Regular.otf", "DroidSansFallback.ttf",
    "DroidSansFallbackFull.ttf", "Roboto-Regular.ttf",     "DroidSans.ttf"};

bool isFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

FontFile findDefaultCjkFont() {
  for (const char* name : kDefaultCandidates) {
    const std::string path = std::string(kFontFolder) + name;
    if (isFile(path)) return FontFile{path, 0};
  }
  return {};
}

// A path is taken as it is; a family only as the system's bold or regular file of that name
// (the game's own names, such as "HelveticaNeue-Bold", fall back to the default font).
FontFile findFontFamily(const std::string& family) {
  if (family.empty()) return {};
  if (family.find('/') != std::string::npos)
    return isFile(family) ? FontFile{family, 0} : FontFile{};
  for (const char* suffix : {".ttf", ".otf", ".ttc"}) {
    const std::string path = std::string(kFontFolder) + family + suffix;
    if (isFile(path)) return FontFile{path, 0};
  }
  return {};
}

int fontConfigurationLoads() { return 0; }

}  // namespace engine::sdl
