/*
 * Checks the readable form of the language files: parsing it, refusing faulty input, and writing
 * it out again. Entries before the first [group] line go into the common block, later ones into
 * the group last started. On failure the parser returns false and names the line in `problem`,
 * counting from 1.
 */
#include "data/language_source.h"

#include <gtest/gtest.h>

namespace {

TEST(LanguageSourceTest, ReadsCommonEntriesGroupsAndEscapes) {
  // The first unescaped " = " splits a line, so "a\=b = x = y" gives the key "a=b" and the text "x
  // = y". Only one space after the sign belongs to the separator, which is why the last text keeps
  // a leading space.
  const std::string source =
      "# comment\r\n"
      "取消按钮 = 取消\n"
      "\n"
      "[round]\n"
      "a\\=b = x = y\n"
      "lines = one\\ntwo\\\\three\n"
      "empty =\n"
      "\\#hash = \\[not a group\n"
      "[]\n"
      "last =  leading space\n";
  LanguageFileContent content;
  std::string problem;
  ASSERT_TRUE(parseLanguageSource(source, content, problem)) << problem;
  ASSERT_EQ(content.common.size(), 1u);
  EXPECT_EQ(content.common[0].key, "取消按钮");
  EXPECT_EQ(content.common[0].text, "取消");
  ASSERT_EQ(content.groups.size(), 2u);
  EXPECT_EQ(content.groups[0].name, "round");
  const auto& round = content.groups[0].entries;
  ASSERT_EQ(round.size(), 4u);
  EXPECT_EQ(round[0].key, "a=b");
  EXPECT_EQ(round[0].text, "x = y");
  EXPECT_EQ(round[1].text, "one\ntwo\\three");
  EXPECT_EQ(round[2].text, "");
  EXPECT_EQ(round[3].key, "#hash");
  EXPECT_EQ(round[3].text, "[not a group");
  // Empty brackets start a group with an empty name.
  EXPECT_EQ(content.groups[1].name, "");
  EXPECT_EQ(content.groups[1].entries[0].text, " leading space");
}

TEST(LanguageSourceTest, RejectsMalformedLinesNamingTheLine) {
  const char* bad[] = {"ok = 1\nno equals sign\n", "ok = 1\nkey=text\n", "ok = 1\nkey =text\n",
                       "ok = 1\n = text\n",        "ok = 1\n[open\n",    "ok = 1\nk = bad \\q\n"};
  for (const char* source : bad) {
    LanguageFileContent content;
    std::string problem;
    EXPECT_FALSE(parseLanguageSource(source, content, problem)) << source;
    EXPECT_EQ(problem.rfind("line 2:", 0), 0u) << problem;
  }
}

struct RefusedSource {
  const char* what;
  std::string source;
  const char* problem;  // the whole message, line number first
};

TEST(LanguageSourceTest, RefusesDuplicatesAndBrokenUtf8NamingTheLine) {
  const RefusedSource cases[] = {
      {"key twice in the common block", "a = 1\n# note\na = 2\n",
       "line 3: key \"a\" was already given on line 1"},
      {"key twice in a group", "a = 1\n[g]\na = 1\nb = 2\na = 3\n",
       "line 5: key \"a\" was already given on line 3"},
      {"group twice", "[g]\na = 1\n[h]\n[g]\n", "line 4: group [g] was already started on line 1"},
      {"stray continuation byte", "a = 1\nb = x\x80y\n", "line 2: invalid UTF-8 at byte 6"},
      {"cut sequence at the end of a line", "a = \xe4\xb8\n", "line 1: invalid UTF-8 at byte 5"},
      {"overlong slash", "a = 1\nb = \xc0\xaf\n", "line 2: invalid UTF-8 at byte 5"},
      {"surrogate", "a = \xed\xa0\x80\n", "line 1: invalid UTF-8 at byte 5"},
      {"past U+10FFFF", "a = 1\n\n\xf4\x90\x80\x80 = x\n", "line 3: invalid UTF-8 at byte 1"},
      {"in a comment", "# \xff\n", "line 1: invalid UTF-8 at byte 3"},
  };
  for (const RefusedSource& c : cases) {
    LanguageFileContent content;
    std::string problem;
    EXPECT_FALSE(parseLanguageSource(c.source, content, problem)) << c.what;
    EXPECT_EQ(problem, c.problem) << c.what;
  }
}

TEST(LanguageSourceTest, SameKeyInDifferentBlocksAndFourByteCharactersAreFine) {
  LanguageFileContent content;
  std::string problem;
  ASSERT_TRUE(
      parseLanguageSource("a = 1\n[g]\na = 2\n[h]\na = \xf0\x9f\x92\x8e\n", content, problem))
      << problem;
  ASSERT_EQ(content.groups.size(), 2u);
  EXPECT_EQ(content.groups[1].entries[0].text, "\xf0\x9f\x92\x8e");
}

TEST(LanguageSourceTest, FormattedSourceParsesBackToTheSameContent) {
  LanguageFileContent content;
  // These entries use the characters that mean something in the source: #, [, =, backslash, line
  // breaks and spaces at the edges. Each must be escaped or kept by the formatter so that the
  // parser returns the same text.
  content.common = {{"#k=ey", "=text\twith\r\nbreaks\\"}, {"[x", ""}, {"t ", " padded "}};
  content.groups = {{"#group]", {{"新纪录", "XinJiLu_CH.png"}}}, {"", {}}};
  LanguageFileContent back;
  std::string problem;
  ASSERT_TRUE(parseLanguageSource(formatLanguageSource(content), back, problem)) << problem;
  ASSERT_EQ(back.common.size(), content.common.size());
  for (size_t i = 0; i < content.common.size(); ++i) {
    EXPECT_EQ(back.common[i].key, content.common[i].key);
    EXPECT_EQ(back.common[i].text, content.common[i].text);
  }
  ASSERT_EQ(back.groups.size(), 2u);
  EXPECT_EQ(back.groups[0].name, "#group]");
  EXPECT_EQ(back.groups[0].entries[0].text, "XinJiLu_CH.png");
  EXPECT_TRUE(back.groups[1].entries.empty());
}

}  // namespace
