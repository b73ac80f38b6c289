#pragma once
// Dictionary words used as printf formats. A language file is outside input, so a word is
// only used as a format when it holds exactly the conversions the caller passes; otherwise
// the plain word is shown and one diagnostic line names the key.

#include <string>

// The word of `key` filled with one int ("%d").
std::string GC_FormatLanguageWord(const std::string& key, int value);
// The word of `key` filled with two ints ("%d ... %d").
std::string GC_FormatLanguageWord(const std::string& key, int first, int second);
