#include "data/language_dictionary.h"

#include <cstdio>

#include "data/language_file.h"
#include "data/mutable_data.h"
#include "data/resource_file.h"

std::map<std::string, std::string> g_dicLanguageInfo;

namespace {

void addEntries(const std::vector<LanguageEntry>& entries) {
  for (const LanguageEntry& entry : entries) g_dicLanguageInfo[entry.key] = entry.text;
}

}  // namespace

void GC_ChangeGameLanguage(int languageType) {
  if (languageType == 0 || languageType == 1) {
    GC_ChangeGameLanguageByFile("LanguageInfoCH");
  } else if (languageType == 2) {
    GC_ChangeGameLanguageByFile("LanguageInfoEN");
  }
}

void GC_ChangeGameLanguageByFile(std::string fileName) {
  g_dicLanguageInfo.clear();
  ZVMutableData bytes;
  if (!readResourceFile(fileName, bytes)) {
    std::printf("language file %s: cannot be read\n", fileName.c_str());
    return;
  }
  LanguageFileContent content;
  std::string problem;
  bool complete = decodeLanguageFile(bytes.Get(), bytes.Length(), content, problem);
  addEntries(content.common);
  for (const LanguageGroup& group : content.groups) addEntries(group.entries);
  if (!complete) {
    std::printf("language file %s: %s; kept %zu words read before it\n", fileName.c_str(),
                problem.c_str(), g_dicLanguageInfo.size());
  }
}

std::string GC_GetLanguageWord(std::string key) {
  auto found = g_dicLanguageInfo.find(key);
  if (found != g_dicLanguageInfo.end()) return found->second;
  return key + kMissingWordMark;
}
