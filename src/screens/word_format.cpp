/*
 * Fills dictionary words with one or two integers, checking each word before it reaches snprintf
 * as a format, since a mismatched conversion there could read arguments that were never passed.
 */
#include "screens/word_format.h"

#include <cstdio>

#include "data/language_dictionary.h"
#include "engine/diagnostics.h"
#include "screens/rules/printf_format.h"

namespace {

// Whether `word` is a format of `expected`; when not, one line says so.
bool usable(const std::string& key, const std::string& word, const char* expected) {
  if (printf_format::holds(word, expected)) return true;
  // Each letter of `expected` stands for one integer, so its length is the count: "dd" reports 2.
  engine::diagnostic("language file: the word of \"" + key + "\" is not a format of " +
                     std::to_string(std::string(expected).size()) + " integer(s); shown as it is");
  return false;
}

}  // namespace

std::string GC_FormatLanguageWord(const std::string& key, int value) {
  const std::string word = GC_GetLanguageWord(key);
  if (!usable(key, word, "d")) return word;
  char text[1000];
  // snprintf cuts longer results to 999 bytes plus the terminator.
  std::snprintf(text, sizeof text, word.c_str(), value);
  return text;
}

std::string GC_FormatLanguageWord(const std::string& key, int first, int second) {
  const std::string word = GC_GetLanguageWord(key);
  if (!usable(key, word, "dd")) return word;
  char text[1000];
  std::snprintf(text, sizeof text, word.c_str(), first, second);
  return text;
}
