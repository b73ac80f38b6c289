#include "data/language_source.h"

#include <gtest/gtest.h>

namespace {

TEST(LanguageSourceTest, ReadsCommonEntriesGroupsAndEscapes) {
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

TEST(LanguageSourceTest, FormattedSourceParsesBackToTheSameContent) {
  LanguageFileContent content;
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
