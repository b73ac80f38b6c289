/*
 * Table-driven checks of text helpers that group digits and measure or cut UTF-8 text by display
 * columns, where an ASCII character takes one column and a Chinese one two. Several rows hold
 * broken UTF-8 on purpose, to fix how the measuring and cutting treat it.
 */
#include "data/text_helpers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kZhong = "\xE4\xB8\xAD";  // 中
const std::string kWen = "\xE6\x96\x87";    // 文

TEST(TextHelpersTest, NumberFormatPutsACommaEveryThreeDigits) {
  struct Case {
    unsigned long long value;
    const char* shown;
  };
  const Case cases[] = {{0, "0"},
                        {7, "7"},
                        {999, "999"},
                        {1000, "1,000"},
                        {1000005, "1,000,005"},
                        {12345678, "12,345,678"},
                        {100010, "100,010"},
                        {18446744073709551615ULL, "18,446,744,073,709,551,615"}};
  for (const Case& c : cases) {
    // The old content must be replaced, not appended to.
    std::string out = "stale";
    ZVGetNumberFormatShow(c.value, out);
    EXPECT_EQ(out, c.shown) << c.value;
  }
}

TEST(TextHelpersTest, Utf8LeadByteLengths) {
  struct Case {
    int lead;
    int length;
  };
  // The rows sit on both sides of each change of length. Continuation bytes, 128 to 191, count as
  // length 1, so a scan over stray ones still advances; 254 and 255 give 5.
  const Case cases[] = {{0, 1},   {'A', 1}, {0x80, 1}, {191, 1}, {192, 2}, {223, 2},
                        {224, 3}, {239, 3}, {240, 4},  {247, 4}, {248, 5}, {251, 5},
                        {252, 6}, {253, 6}, {254, 5},  {255, 5}};
  for (const Case& c : cases) {
    EXPECT_EQ(GC_GetUtf8WordLenByChar(static_cast<unsigned char>(c.lead)), c.length) << c.lead;
  }
}

TEST(TextHelpersTest, WidthCountsChineseAsTwoColumns) {
  struct Case {
    std::string text;
    int width;
  };
  const Case cases[] = {
      {"", 0},          {"ab" + kZhong, 4}, {kZhong + kWen + "x", 5},
      {"a\xE4\xB8", 2},  // cut-off character: lead byte adds nothing, the stray byte one
      {"\xE4", 0},      {"\xC3\xA9z", 2},  // every character is taken as three bytes: this one
                                           // swallows z
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(GC_GetStringWordLength(text), c.width) << c.text;
  }
}

// The result is true when something was left out. For five columns, "ab" takes two and the first
// Chinese character brings it to four; the second would need six, so the cut falls at four and one
// column stays unused.
TEST(TextHelpersTest, CutKeepsWholeCharactersWithinTheColumns) {
  struct Case {
    std::string text;
    int columns;
    std::string kept;
    bool cut;
  };
  const std::string abZhongWen = "ab" + kZhong + kWen;
  const Case cases[] = {
      {abZhongWen, 4, "ab" + kZhong, true},
      {abZhongWen, 5, "ab" + kZhong, true},
      {abZhongWen, 6, abZhongWen, false},
      {abZhongWen, 0, "", true},
      {"abc", 3, "abc", false},
      {"abc", 2, "ab", true},
      {"", 0, "", false},
      {"a\xE4\xB8", 2, "a\xE4\xB8", false},  // lead copied free, the stray byte counts one
      {"a\xE4\xB8", 1, "a\xE4", true},
  };
  // Each row checks the flag as well as the text, since a kept text alone does not tell whether
  // more followed.
  for (const Case& c : cases) {
    std::string text = c.text;
    std::string out = "stale";
    EXPECT_EQ(GC_GetStringByMaxLen(text, c.columns, out), c.cut) << c.text << " " << c.columns;
    EXPECT_EQ(out, c.kept) << c.text << " " << c.columns;
  }
}

}  // namespace
