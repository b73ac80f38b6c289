#include "engine/backends/sdl/font_locator.h"

#include <fontconfig/fontconfig.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <mutex>

namespace engine::sdl {
namespace {

constexpr const char* kKnownCjkFonts[] = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
};

std::string lowered(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The process's one fontconfig configuration. Loading it scans every installed font, which
// costs milliseconds, so it is loaded on the first look-up and kept. It is our own rather than
// fontconfig's implicit one, which is never released and would show as a leak in every run;
// this one is destroyed at exit.
struct SharedConfig {
  std::mutex mutex;  // fontconfig objects are not safe to share between threads
  FcConfig* config = nullptr;
  bool tried = false;
  int loads = 0;
  std::map<std::string, FontFile> families;  // family -> result, not found included
  bool defaultKnown = false;
  FontFile defaultFont;
  ~SharedConfig() {
    if (config != nullptr) FcConfigDestroy(config);
  }
};

SharedConfig& shared() {
  static SharedConfig instance;
  return instance;
}

// The configuration, loaded on first use; null when fontconfig cannot start. Caller holds
// the mutex.
FcConfig* configLocked(SharedConfig& s) {
  if (!s.tried) {
    s.tried = true;
    s.config = FcInitLoadConfigAndFonts();
    ++s.loads;
  }
  return s.config;
}

// Runs one fontconfig match; `requireChar` (0 for none) must be covered by the result.
FontFile matchPattern(FcConfig* config, FcPattern* pattern, FcChar32 requireChar,
                      const std::string& family) {
  FontFile result;
  if (config == nullptr) return result;
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult status = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &status);
  if (match == nullptr) return result;
  FcChar8* file = nullptr;
  FcCharSet* chars = nullptr;
  FcChar8* matchedFamily = nullptr;
  int index = 0;
  const bool hasFile = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch;
  const bool covers =
      requireChar == 0 || (FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch &&
                           FcCharSetHasChar(chars, requireChar));
  // fontconfig always returns something; a different family means the asked one is absent.
  bool familyMatches = family.empty();
  for (int i = 0;
       !familyMatches && FcPatternGetString(match, FC_FAMILY, i, &matchedFamily) == FcResultMatch;
       ++i) {
    familyMatches = lowered(reinterpret_cast<const char*>(matchedFamily)) == lowered(family);
  }
  FcPatternGetInteger(match, FC_INDEX, 0, &index);
  if (hasFile && covers && familyMatches) {
    result.path = reinterpret_cast<const char*>(file);
    result.faceIndex = index;
  }
  FcPatternDestroy(match);
  return result;
}

FontFile lookUpDefaultCjkFont(FcConfig* config) {
  FcPattern* pattern = FcPatternCreate();
  FcLangSet* langs = FcLangSetCreate();
  FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>("zh-cn"));
  FcPatternAddLangSet(pattern, FC_LANG, langs);
  FcLangSetDestroy(langs);
  FontFile found = matchPattern(config, pattern, 0x4E2D /* 中 */, {});
  FcPatternDestroy(pattern);
  if (found.found()) return found;
  std::error_code ec;
  for (const char* path : kKnownCjkFonts) {
    if (std::filesystem::exists(path, ec)) return FontFile{path, 0};
  }
  // No Chinese font on this machine: any sans font still draws the Latin texts.
  FcPattern* sans = FcPatternCreate();
  FcPatternAddString(sans, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
  found = matchPattern(config, sans, 'A', {});
  FcPatternDestroy(sans);
  return found;
}

}  // namespace

FontFile findDefaultCjkFont() {
  SharedConfig& s = shared();
  std::lock_guard lock(s.mutex);
  if (!s.defaultKnown) {
    s.defaultFont = lookUpDefaultCjkFont(configLocked(s));
    s.defaultKnown = true;
  }
  return s.defaultFont;
}

FontFile findFontFamily(const std::string& family) {
  if (family.empty()) return {};
  std::error_code ec;
  if (family.find('/') != std::string::npos || family.ends_with(".ttf") ||
      family.ends_with(".ttc") || family.ends_with(".otf")) {
    if (std::filesystem::is_regular_file(family, ec)) return FontFile{family, 0};
    return {};
  }
  SharedConfig& s = shared();
  std::lock_guard lock(s.mutex);
  auto it = s.families.find(family);
  if (it != s.families.end()) return it->second;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FontFile found = matchPattern(configLocked(s), pattern, 0, family);
  FcPatternDestroy(pattern);
  s.families.emplace(family, found);
  return found;
}

int fontConfigurationLoads() {
  SharedConfig& s = shared();
  std::lock_guard lock(s.mutex);
  return s.loads;
}

}  // namespace engine::sdl
