// libFuzzer target for the readers of the data layer's files: the language file (binary and
// source), the save file and the photo-version list. Each input is fed to all of them; none
// may crash, hang or read out of bounds.

#include <cstddef>
#include <cstdint>
#include <string>

#include "data/head_version_cache.h"
#include "data/language_file.h"
#include "data/language_source.h"
#include "data/user_save_file.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (fuzz::silenceDiagnostics(), true);
  (void)quiet;
  LanguageFileContent content;
  std::string problem;
  decodeLanguageFile(data, size, content, problem);
  parseLanguageSource(std::string(reinterpret_cast<const char*>(data), size), content, problem);

  // The save file and the photo list are read from files, as the game reads them.
  const std::string path = fuzz::writeScratchFile("data_file", data, size);
  if (path.empty()) return 0;
  UserSaveRecord record;
  loadUserSaveFile(path, record, problem);
  HeadVersionCache cache;
  cache.load(path);
  if (cache.entries().size() > HeadVersionCache::kMaxEntries) __builtin_trap();
  return 0;
}
