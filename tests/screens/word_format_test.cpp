// Dictionary words used as printf formats: a word is filled only when it holds exactly the
// conversions passed; any other word is shown as it stands, with one line naming its key.
#include "screens/word_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/language_dictionary.h"
#include "engine/diagnostics.h"

namespace {

class WordFormatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = g_dicLanguageInfo;
    engine::setDiagnosticSink([this](const std::string& line) { lines_.push_back(line); });
  }
  void TearDown() override {
    engine::setDiagnosticSink({});
    g_dicLanguageInfo = saved_;
  }
  std::map<std::string, std::string> saved_;
  std::vector<std::string> lines_;
};

TEST_F(WordFormatTest, AWordWithTheRightConversionsIsFilled) {
  g_dicLanguageInfo["具体时间"] = "%d天%d小时";
  g_dicLanguageInfo["首次下载奖励内容"] = "Thanks! %d gold, 100%% yours.";
  EXPECT_EQ(GC_FormatLanguageWord("具体时间", 1, 1), "1天1小时");
  EXPECT_EQ(GC_FormatLanguageWord("首次下载奖励内容", 200), "Thanks! 200 gold, 100% yours.");
  EXPECT_TRUE(lines_.empty());
}

TEST_F(WordFormatTest, AnyOtherWordIsShownAsItStandsWithOneLine) {
  struct Case {
    const char* word;
    int values;  // 1 or 2 integers passed
  } cases[] = {{"%s天%d小时", 2}, {"%d天", 2}, {"%d %d %d", 2},
               {"%n gold", 1},    {"%s", 1},   {"%lld", 1}};
  for (const Case& c : cases) {
    g_dicLanguageInfo["词"] = c.word;
    lines_.clear();
    const std::string shown =
        c.values == 1 ? GC_FormatLanguageWord("词", 5) : GC_FormatLanguageWord("词", 5, 6);
    EXPECT_EQ(shown, c.word);
    ASSERT_EQ(lines_.size(), 1u) << c.word;
    EXPECT_NE(lines_[0].find("词"), std::string::npos) << lines_[0];
  }
}

}  // namespace
