/*
 * Fills one global map from a binary language file and answers word lookups from it. A language
 * change goes from the type number to a file name, then through reading and decoding into the map,
 * which is emptied first so that no words of the previous language remain.
 */
#include "data/language_dictionary.h"

#include <string>

#include "data/language_file.h"
#include "data/mutable_data.h"
#include "data/resource_file.h"
#include "engine/diagnostics.h"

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
    engine::diagnostic("language file " + fileName + ": cannot be read");
    return;
  }
  LanguageFileContent content;
  std::string problem;
  bool complete = decodeLanguageFile(bytes.Get(), bytes.Length(), content, problem);
  addEntries(content.common);
  // Groups go in after the common block, so a group's text replaces a common one with the same
  // key; the group names are not kept.
  for (const LanguageGroup& group : content.groups) addEntries(group.entries);
  if (!complete) {
    engine::diagnostic("language file " + fileName + ": " + problem + "; kept " +
                       std::to_string(g_dicLanguageInfo.size()) + " words read before it");
  }
}

std::string GC_GetLanguageWord(std::string key) {
  auto found = g_dicLanguageInfo.find(key);
  if (found != g_dicLanguageInfo.end()) return found->second;
  return key + kMissingWordMark;
}
