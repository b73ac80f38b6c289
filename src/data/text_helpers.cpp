/*
 * Walks UTF-8 text by lead byte to measure or cut it in display columns, and groups digits for
 * display. Nothing here validates the text.
 */
#include "data/text_helpers.h"

#include <cstdio>

int GC_GetUtf8WordLenByChar(unsigned char lead) {
  if (lead < 192) return 1;
  if (lead < 224) return 2;
  if (lead < 240) return 3;
  if (lead < 248) return 4;
  if (lead == 252 || lead == 253) return 6;
  return 5;
}

int GC_GetStringWordLength(std::string& text) {
  int columns = 0;
  size_t i = 0;
  while (i < text.size()) {
    unsigned char byte = static_cast<unsigned char>(text[i]);
    // Takes in ASCII and stray continuation bytes alike.
    if (byte < 192) {
      columns += 1;
      i += 1;
    } else if (i + 3 <= text.size()) {
      columns += 2;
      i += 3;
    } else {
      i += 1;
    }
  }
  return columns;
}

bool GC_GetStringByMaxLen(std::string& text, int maxColumns, std::string& out) {
  out.clear();
  int columns = 0;
  size_t i = 0;
  while (i < text.size()) {
    unsigned char byte = static_cast<unsigned char>(text[i]);
    size_t length = static_cast<size_t>(GC_GetUtf8WordLenByChar(byte));
    if (length == 1) {
      if (++columns > maxColumns) return true;
      out.push_back(text[i]);
      i += 1;
    } else if (i + length <= text.size()) {
      columns += 2;
      // Tested before appending, so a wide character is never half counted: with 5 columns, "ab"
      // and two Chinese characters reach 2, 4, then 6, and only the first Chinese character is
      // kept.
      if (columns > maxColumns) return true;
      out.append(text, i, length);
      i += length;
    } else {
      // A character cut off by the end of the text: its lead byte goes along uncounted and
      // the stray bytes after it count as single columns.
      out.push_back(text[i]);
      i += 1;
    }
  }
  return false;
}

void ZVGetNumberFormatShow(unsigned long long value, std::string& out) {
  out.clear();
  char group[16];
  // Works from the right: 1234567 gives ",567", then ",234", then "1", each put in front. The body
  // runs at least once, so 0 prints "0".
  do {
    unsigned long long part = value % 1000;
    unsigned long long rest = value / 1000;
    if (rest != 0) {
      std::snprintf(group, sizeof group, ",%03llu", part);
    } else {
      std::snprintf(group, sizeof group, "%llu", part);
    }
    out.insert(0, group);
    value = rest;
  } while (value != 0);
}
