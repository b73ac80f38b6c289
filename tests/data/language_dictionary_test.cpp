/*
 * Checks how language files fill the global dictionary g_dicLanguageInfo and how words are looked
 * up in it. Most tests build a file byte by byte, write it to a temporary folder and load it with
 * standard output captured, since a damaged or unreadable file must be reported in exactly one
 * line. The dictionary outlives a test, so the fixture empties it afterwards. The last two tests
 * compare the encoder with hand-built bytes and load the shipped files by language type.
 */
#include "data/language_dictionary.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "data/language_file.h"
#include "data/language_file_builder.h"
#include "data/mutable_data.h"
#include "data/temp_dir.h"

namespace {

// Loads `bytes` as a language file; returns what was printed.
std::string loadLanguageBytes(const TempDir& dir, const std::vector<unsigned char>& bytes) {
  dir.write("Language", bytes);
  testing::internal::CaptureStdout();
  GC_ChangeGameLanguageByFile(dir.file("Language"));
  return testing::internal::GetCapturedStdout();
}

// Counts line ends, so a message without a closing newline would count as no line.
size_t lineCount(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

// Two groups; the second group repeats a key of the common block.
LanguageFileBuilder twoGroupFile() {
  LanguageFileBuilder file;
  // The order is a number, the group count, the group names, another number, and then each block
  // as an entry count with its entries, the common block first. The encoder writes 1 where 7 and 9
  // stand here; the file still loads without a message.
  file.int32(7).int32(2).text("menu").text("round").int32(9);
  file.int32(2).entry("新纪录", "New record").entry("取消按钮", "Cancel");
  file.int32(1).entry("主菜单按钮", "Menu");
  file.int32(2).entry("新纪录", "Best ever!").entry("图片准备", "ZhunBei_EN.png");
  return file;
}

class LanguageDictionaryTest : public testing::Test {
 protected:
  void TearDown() override { g_dicLanguageInfo.clear(); }
  TempDir dir_;
};

TEST_F(LanguageDictionaryTest, EveryBlockFillsOneDictionaryAndLaterKeysWin) {
  std::string printed = loadLanguageBytes(dir_, twoGroupFile().bytes());
  EXPECT_EQ(printed, "");
  // Five entries are read, but 新纪录 occurs twice, which leaves four keys.
  EXPECT_EQ(g_dicLanguageInfo.size(), 4u);
  EXPECT_EQ(GC_GetLanguageWord("取消按钮"), "Cancel");
  EXPECT_EQ(GC_GetLanguageWord("主菜单按钮"), "Menu");
  EXPECT_EQ(GC_GetLanguageWord("新纪录"), "Best ever!");
  EXPECT_EQ(GC_GetLanguageWord("图片准备"), "ZhunBei_EN.png");
}

TEST_F(LanguageDictionaryTest, MissingKeyShowsTheKeyWithTheUnhandledMark) {
  loadLanguageBytes(dir_, twoGroupFile().bytes());
  EXPECT_EQ(GC_GetLanguageWord("道具9"), "道具9(还没有处理)");
  EXPECT_EQ(GC_GetLanguageWord(""), "(还没有处理)");
}

TEST_F(LanguageDictionaryTest, LoadingReplacesTheWholeDictionary) {
  loadLanguageBytes(dir_, twoGroupFile().bytes());
  LanguageFileBuilder other;
  // The second zero is the group count, so no names follow; the fourth number announces the single
  // common entry.
  other.int32(0).int32(0).int32(0).int32(1).entry("取消按钮", "取消");
  loadLanguageBytes(dir_, other.bytes());
  EXPECT_EQ(g_dicLanguageInfo.size(), 1u);
  EXPECT_EQ(GC_GetLanguageWord("取消按钮"), "取消");
  EXPECT_EQ(GC_GetLanguageWord("主菜单按钮"), "主菜单按钮(还没有处理)");
}

TEST_F(LanguageDictionaryTest, DamagedFilesKeepWhatWasReadWithOneLine) {
  const std::vector<unsigned char> whole = twoGroupFile().bytes();
  // Cut in the middle of the last group's second text: the first three words survive,
  // the replacement of 新纪录 (first entry of that group) too.
  std::vector<unsigned char> cut(whole.begin(), whole.end() - 3);
  // The last text announces 14 bytes and only 11 are left, so its entry is dropped together with
  // its key.
  std::string printed = loadLanguageBytes(dir_, cut);
  EXPECT_EQ(lineCount(printed), 1u) << printed;
  EXPECT_NE(printed.find(dir_.file("Language")), std::string::npos);
  EXPECT_EQ(GC_GetLanguageWord("新纪录"), "Best ever!");
  EXPECT_EQ(GC_GetLanguageWord("主菜单按钮"), "Menu");
  EXPECT_EQ(g_dicLanguageInfo.count("图片准备"), 0u);

  // Every prefix of the file, and garbage counts and lengths, load without a crash.
  for (size_t size = 0; size < whole.size(); ++size) {
    std::string line = loadLanguageBytes(dir_, {whole.begin(), whole.begin() + size});
    EXPECT_EQ(lineCount(line), 1u) << size;
  }
  LanguageFileBuilder negative;
  // Two entries are announced, but the second key has length -5. Loading stops there and keeps the
  // first entry.
  negative.int32(0).int32(0).int32(0).int32(2).entry("a", "b").int16(-5);
  EXPECT_EQ(lineCount(loadLanguageBytes(dir_, negative.bytes())), 1u);
  EXPECT_EQ(GC_GetLanguageWord("a"), "b");
  LanguageFileBuilder hugeCount;
  // Over two billion group names are announced and one follows. The loader has to stop at the end
  // of the data; it never reaches the common block, so the dictionary stays empty.
  hugeCount.int32(0).int32(0x7fffffff).text("x");
  EXPECT_EQ(lineCount(loadLanguageBytes(dir_, hugeCount.bytes())), 1u);
  EXPECT_TRUE(g_dicLanguageInfo.empty());
}

TEST_F(LanguageDictionaryTest, UnreadableFileLeavesTheDictionaryEmpty) {
  // Filled first, to show that a failed load also drops the words of the previous language.
  loadLanguageBytes(dir_, twoGroupFile().bytes());
  testing::internal::CaptureStdout();
  GC_ChangeGameLanguageByFile(dir_.file("absent"));
  EXPECT_EQ(lineCount(testing::internal::GetCapturedStdout()), 1u);
  EXPECT_TRUE(g_dicLanguageInfo.empty());
}

TEST_F(LanguageDictionaryTest, EncoderWritesTheBytesTheFormatDescribes) {
  LanguageFileContent content;
  content.common = {{"新纪录", "New record"}, {"取消按钮", "Cancel"}};
  content.groups = {{"menu", {}}, {"round", {{"主菜单按钮", "Menu"}}}};
  ZVMutableData encoded;
  std::string problem;
  ASSERT_TRUE(encodeLanguageFile(content, encoded, problem)) << problem;
  LanguageFileBuilder expected;
  expected.int32(1).int32(2).text("menu").text("round").int32(1);
  expected.int32(2).entry("新纪录", "New record").entry("取消按钮", "Cancel");
  expected.int32(0).int32(1).entry("主菜单按钮", "Menu");
  EXPECT_EQ(std::vector<unsigned char>(encoded.Get(), encoded.Get() + encoded.Length()),
            expected.bytes());

  LanguageFileContent decoded;
  ASSERT_TRUE(decodeLanguageFile(encoded.Get(), encoded.Length(), decoded, problem));
  ASSERT_EQ(decoded.groups.size(), 2u);
  EXPECT_EQ(decoded.groups[1].entries[0].text, "Menu");

  // Lengths are stored in 16 bits; 40000 read back as a signed number would be -25536, so the
  // encoder must refuse the text.
  content.common[0].text.assign(40000, 'x');
  EXPECT_FALSE(encodeLanguageFile(content, encoded, problem));
}

TEST_F(LanguageDictionaryTest, LanguageTypesPickTheShippedFiles) {
  GC_ChangeGameLanguage(2);
  std::string english = GC_GetLanguageWord("取消按钮");
  GC_ChangeGameLanguage(1);
  EXPECT_EQ(GC_GetLanguageWord("取消按钮"), "取消");
  GC_ChangeGameLanguage(0);
  EXPECT_EQ(GC_GetLanguageWord("取消按钮"), "取消");
  EXPECT_EQ(english, "Cancel");
  // Neither 3 nor -1 is a known type, and both leave the Chinese words in place.
  GC_ChangeGameLanguage(3);
  GC_ChangeGameLanguage(-1);
  EXPECT_EQ(GC_GetLanguageWord("取消按钮"), "取消");
}

}  // namespace
