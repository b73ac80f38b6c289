/*
 * Checks the conversions between UTF-8 and UTF-16 in both directions: well-formed text has to
 * survive the round trip, and malformed input has to come out as U+FFFD instead of being dropped.
 */
#include "platform/jni/utf16.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::jni::utf16ToUtf8;
using platform::jni::utf8ToUtf16;

TEST(Utf16Test, WellFormedTextRoundTripsThroughUtf16) {
  const std::string texts[] = {"", "plain", "玩家名字", "\xF0\x9F\x98\x80",
                               "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xAE!"};
  for (const std::string& text : texts) EXPECT_EQ(utf16ToUtf8(utf8ToUtf16(text)), text) << text;
  // The four bytes encode U+1F600. Less 0x10000 that is 0xF600, whose upper ten bits, 0x3D, go
  // onto 0xD800 and lower ten, 0x200, onto 0xDC00.
  EXPECT_EQ(utf8ToUtf16("\xF0\x9F\x98\x80"), (std::u16string{0xD83D, 0xDE00}))
      << "a surrogate pair";
  EXPECT_EQ(utf8ToUtf16(std::string("a\0b", 3)).size(), 3u) << "NUL is a character";
}

// Each rejected byte gives its own U+FFFD, so a cut-off sequence of two bytes gives two. In the
// other direction an unpaired surrogate gives one, and the character after it is kept.
TEST(Utf16Test, BrokenInputBecomesReplacementCharacters) {
  struct Case {
    std::string utf8;
    std::u16string utf16;
  } cases[] = {
      {"\xFF", u"\uFFFD"},                                // never a lead byte
      {"\x80z", u"\uFFFDz"},                              // a lone continuation byte
      {"\xE4\xBD", u"\uFFFD\uFFFD"},                      // cut short
      {"\xC0\xAF", u"\uFFFD\uFFFD"},                      // overlong '/'
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // an encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
  };
  for (const Case& c : cases) EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16) << c.utf8.size();
  EXPECT_EQ(utf16ToUtf8(std::u16string{0xD83D}), "\xEF\xBF\xBD") << "an unpaired high surrogate";
  EXPECT_EQ(utf16ToUtf8(std::u16string{0xDE00, u'x'}), "\xEF\xBF\xBDx") << "a lone low surrogate";
}

}  // namespace
