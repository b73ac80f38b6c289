#pragma once
// The process-wide dictionary: every text the player reads is looked up by its Chinese
// wording. Main thread only.

#include <map>
#include <string>

// Key -> text of the language loaded last; empty until a language file is loaded.
extern std::map<std::string, std::string> g_dicLanguageInfo;

// Loads "LanguageInfoCH" for language types 0 and 1 and "LanguageInfoEN" for 2; any other
// type changes nothing.
void GC_ChangeGameLanguage(int languageType);

// Empties the dictionary and fills it from the named resource file. Later entries replace
// earlier ones with the same key. A damaged file keeps the entries read before the damage
// and prints one line; a file that cannot be read leaves the dictionary empty.
void GC_ChangeGameLanguageByFile(std::string fileName);

// The text for `key`, or the key followed by "(还没有处理)" when it is not in the dictionary.
std::string GC_GetLanguageWord(std::string key);

// Appended to a key that the dictionary lacks.
inline constexpr const char* kMissingWordMark = "(还没有处理)";
