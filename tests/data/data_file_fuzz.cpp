// libFuzzer target for the readers of the data layer's files: the language file, the save
// file and the photo-version list. Each input is fed to all three; none may crash, hang or
// read out of bounds.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "data/head_version_cache.h"
#include "data/language_file.h"
#include "data/language_source.h"
#include "data/user_save_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  LanguageFileContent content;
  std::string problem;
  decodeLanguageFile(data, size, content, problem);
  parseLanguageSource(std::string(reinterpret_cast<const char*>(data), size), content, problem);

  UserSaveRecord record;
  decodeUserSave(data, static_cast<unsigned int>(size), record);

  static const std::string path = "/tmp/lumerath-fuzz-headList";
  if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    HeadVersionCache cache;
    cache.load(path);
  }
  return 0;
}
