/*
 * Checks the UTF-8 helpers that measure a character and find where it starts, on good and broken
 * text. Broken bytes count as one-byte characters, so a caller stepping through text by these
 * lengths always moves forward.
 */
#include "engine/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct SequenceCase {
  const char* name;
  std::string text;
  size_t at;
  size_t length;
};

class Utf8SequenceTest : public testing::TestWithParam<SequenceCase> {};

TEST_P(Utf8SequenceTest, CountsWholeCharactersAndBrokenBytesAsOne) {
  const SequenceCase& c = GetParam();
  EXPECT_EQ(engine::utf8SequenceLength(c.text, c.at), c.length);
}

// A length above 1 needs all its continuation bytes: E4 promises three, but yields 1 when the text
// ends after two or when an 'a' stands second. That literal is split because 'a' would otherwise
// be read as part of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8SequenceTest,
    testing::Values(SequenceCase{"Ascii", "a", 0, 1}, SequenceCase{"TwoBytes", "\xC3\xA9", 0, 2},
                    SequenceCase{"Chinese", "x\xE4\xB8\xAD", 1, 3},
                    SequenceCase{"FourBytes", "\xF0\x9F\x98\x80", 0, 4},
                    SequenceCase{"CutAtTheEnd", "\xE4\xB8", 0, 1},
                    SequenceCase{"AsciiInsideTheSequence",
                                 "\xE4"
                                 "a\xAD",
                                 0, 1},
                    SequenceCase{"LoneContinuation", "\x80", 0, 1},
                    SequenceCase{"ImpossibleLead", "\xF8\x80\x80\x80\x80", 0, 1}),
    [](const testing::TestParamInfo<SequenceCase>& info) { return std::string(info.param.name); });

// No following bytes are looked at, so E4 gives 3 here even where the sequence check would give 1.
TEST(Utf8Test, LeadLengthTrustsTheLeadByteAlone) {
  EXPECT_EQ(engine::utf8LeadLength('a'), 1u);
  EXPECT_EQ(engine::utf8LeadLength(0xC3), 2u);
  EXPECT_EQ(engine::utf8LeadLength(0xE4), 3u);
  EXPECT_EQ(engine::utf8LeadLength(0xF0), 4u);
  EXPECT_EQ(engine::utf8LeadLength(0xB8), 1u);
  EXPECT_EQ(engine::utf8LeadLength(0xFC), 1u);
}

TEST(Utf8Test, CharacterStartStepsBackToTheLeadByte) {
  const std::string text =
      "a\xE4\xB8\xAD"
      "b";
  EXPECT_EQ(engine::utf8CharacterStart(text, 0), 0u);
  // Offset 3 is the last byte of the character at 1 to 3, so the search passes over B8 and stops
  // at E4.
  EXPECT_EQ(engine::utf8CharacterStart(text, 3), 1u);
  EXPECT_EQ(engine::utf8CharacterStart(text, 1), 1u);
  EXPECT_EQ(engine::utf8CharacterStart(text, 4), 4u);
  EXPECT_EQ(engine::utf8CharacterStart("\x80\x80", 1), 0u);  // never before the text
}

}  // namespace
