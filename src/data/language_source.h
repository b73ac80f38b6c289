#pragma once
// The readable UTF-8 source of a language file, one entry a line:
//   # a comment
//   key = text          (entries before the first group header form the common block)
//   [group name]        (starts a group; the following entries belong to it)
// In keys, texts and group names "\n", "\r", "\t", "\\", "\=", "\#" and "\[" stand for a line
// feed, carriage return, tab, backslash, "=", "#" and "["; the first unescaped "=" ends the
// key. Exactly one space on each side of it belongs to the syntax ("key =" gives an empty
// text).

#include <string>

#include "data/language_file.h"

// Fills `out` from `source`; on an error returns false with the line number in `problem`.
// Errors besides malformed lines: bytes that are not UTF-8 (comments included), a key given
// twice in one block, a group started twice.
bool parseLanguageSource(const std::string& source, LanguageFileContent& out, std::string& problem);

// Writes `content` as source text that parses back to the same content.
std::string formatLanguageSource(const LanguageFileContent& content);
