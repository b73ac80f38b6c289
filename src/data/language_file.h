#pragma once
// The binary language file: a common block of entries followed by named groups of entries.
// Integers are little-endian, lengths in bytes, strings UTF-8 without terminator:
//   4 bytes header (ignored), int32 G, G x (int16 length, name bytes), 4 bytes (ignored),
//   int32 M, M entries, then G x (int32 K, K entries);
//   entry = int16 key length, key bytes, int16 text length, text bytes.

#include <string>
#include <vector>

class ZVMutableData;

struct LanguageEntry {
  std::string key;
  std::string text;
};

struct LanguageGroup {
  std::string name;
  std::vector<LanguageEntry> entries;
};

struct LanguageFileContent {
  std::vector<LanguageEntry> common;
  std::vector<LanguageGroup> groups;
};

// Reads a language file. Everything up to the first damaged or missing part is kept in
// `out`; on damage returns false and describes it in `problem` (no output is printed).
bool decodeLanguageFile(const unsigned char* bytes, size_t size, LanguageFileContent& out,
                        std::string& problem);

// Writes `content` in the file format. Fails (with `problem`) when a name, key or text does
// not fit a 16-bit length.
bool encodeLanguageFile(const LanguageFileContent& content, ZVMutableData& out,
                        std::string& problem);
