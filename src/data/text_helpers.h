#pragma once
// Measuring and cutting UTF-8 texts for display, and number formatting. A Chinese character
// takes two columns, every other character one.

#include <string>

// Length in bytes of the UTF-8 sequence that `lead` starts (1 for ASCII and continuation
// bytes).
int GC_GetUtf8WordLenByChar(unsigned char lead);

// Display width of `text` in columns. Every multi-byte character is taken to be a
// three-byte Chinese character of width 2; an incomplete one at the end adds nothing for its
// lead byte and one column for each byte after it.
int GC_GetStringWordLength(std::string& text);

// Writes to `out` the longest prefix of `text` that fits in `maxColumns` columns, never
// splitting a complete character. Returns true when the text had to be cut.
bool GC_GetStringByMaxLen(std::string& text, int maxColumns, std::string& out);

// Writes `value` in decimal with a comma every three digits from the right ("12,345,678").
void ZVGetNumberFormatShow(unsigned long long value, std::string& out);
