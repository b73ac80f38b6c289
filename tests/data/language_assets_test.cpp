// The shipped language files: compiled from their sources, complete and consistent.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "data/language_file.h"
#include "data/language_source.h"
#include "data/mutable_data.h"
#include "data/resource_file.h"

namespace {

// The macro is joined to the path by the preprocessor, so the build must define it as a string
// literal. The closing slash lets file names be appended directly.
const std::string kRoot = LUMERATH_SOURCE_DIR "/assets/";

// Parses one source and compiles it into `binary`, then flattens all blocks into a single
// key-to-text map, much as the game's dictionary holds them. Problems are reported with EXPECT, so
// a broken source still yields a map and the tests go on.
std::map<std::string, std::string> readSource(const std::string& name, ZVMutableData* binary) {
  std::ifstream in(kRoot + "language/" + name, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  LanguageFileContent content;
  std::string problem;
  EXPECT_TRUE(parseLanguageSource(all.str(), content, problem)) << name << ": " << problem;
  EXPECT_TRUE(encodeLanguageFile(content, *binary, problem)) << problem;
  std::map<std::string, std::string> words;
  // Plain assignment is enough here, since the parser already refuses a key given twice in the
  // common block.
  for (const auto& e : content.common) words[e.key] = e.text;
  for (const auto& g : content.groups) {
    for (const auto& e : g.entries) {
      // The parser accepts the same key in different blocks, and on loading the later one would
      // win. The shipped files are held to a stricter rule: emplace() returns false in `second`
      // when an earlier block already has the key.
      EXPECT_TRUE(words.emplace(e.key, e.text).second) << name << " repeats " << e.key;
    }
  }
  return words;
}

// The printf conversions of a text, in order ("%d", "%s", ...).
std::string conversions(const std::string& text) {
  std::string found;
  // Written as i + 1 < size() so that an empty text does not underflow and a lone % at the end is
  // not counted.
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == '%') {
      // Takes the % and the character after it, then skips both, so the second half of %% cannot
      // start a conversion of its own. "50%% of %d" gives "%%%d".
      found += text.substr(i, 2);
      ++i;
    }
  }
  return found;
}

bool hasChinese(const std::string& text) {
  // Lead bytes E3..E9 start the CJK ideographs and punctuation in UTF-8.
  for (unsigned char c : text) {
    // The loop variable must be unsigned: where char is signed, bytes above 0x7F would be negative
    // and never match. Continuation bytes (80..BF) lie below E3, so testing every byte raises no
    // false alarm, and E2 punctuation such as the ellipsis stays allowed.
    if (c >= 0xE3 && c <= 0xE9) return true;
  }
  return false;
}

// Both sources are read again for each test, so a test that adds keys to the maps through
// operator[] does not disturb the others.
class LanguageAssetsTest : public testing::Test {
 protected:
  void SetUp() override {
    chinese_ = readSource("LanguageInfoCH.txt", &chineseBinary_);
    english_ = readSource("LanguageInfoEN.txt", &englishBinary_);
  }
  std::map<std::string, std::string> chinese_, english_;
  ZVMutableData chineseBinary_, englishBinary_;
};

TEST_F(LanguageAssetsTest, CommittedBinariesAreTheCompiledSources) {
  const std::pair<const char*, ZVMutableData*> files[] = {{"LanguageInfoCH", &chineseBinary_},
                                                          {"LanguageInfoEN", &englishBinary_}};
  for (const auto& [name, expected] : files) {
    ZVMutableData committed;
    ASSERT_TRUE(readFileBytes(kRoot + name, committed)) << name;
    // The lengths are compared first because this form of std::equal takes no end for the second
    // range and would read past a shorter expected buffer.
    EXPECT_TRUE(committed.Length() == expected->Length() &&
                std::equal(committed.Get(), committed.Get() + committed.Length(), expected->Get()))
        << name << " is stale: run lumerath_language compile assets/language/" << name
        << ".txt assets/" << name;
  }
}

TEST_F(LanguageAssetsTest, BothLanguagesHoldTheSameKeysWithMatchingFormats) {
  for (const auto& [key, text] : chinese_) {
    auto english = english_.find(key);
    ASSERT_NE(english, english_.end()) << "English lacks " << key;
    // The arguments are the same in either language, so the conversions must agree in kind and
    // order; "%s ... %d" against "%d ... %s" would read the wrong argument.
    EXPECT_EQ(conversions(text), conversions(english->second)) << key;
    EXPECT_FALSE(hasChinese(english->second)) << key << " = " << english->second;
    EXPECT_FALSE(text.empty()) << key;
  }
  // The loop has shown that each Chinese key exists in English. Equal sizes then rule out keys
  // that only English has.
  EXPECT_EQ(chinese_.size(), english_.size());
}

TEST_F(LanguageAssetsTest, EveryWordTheGameLooksUpIsPresent) {
  std::set<std::string> keys = {"购买成功文字提示",
                                "购买钻石失败网络故障提示",
                                "购买通知框标题",
                                "网络连接中",
                                "购买中",
                                "游戏暂停标题",
                                "继续游戏按钮",
                                "重新开始按钮",
                                "主菜单按钮",
                                "图片准备",
                                "图片开始",
                                "图片时间结束",
                                "退出标题",
                                "是否退出游戏",
                                "取消按钮",
                                "确定按钮",
                                "钻石不足标题",
                                "进入购买钻石界面",
                                "金币不足标题",
                                "进入购买金币界面",
                                "生命不足标题",
                                "进入购买生命界面",
                                "可选道具已满标题",
                                "进入购买道具上限界面",
                                "设置昵称框题头",
                                "昵称不合格提示1",
                                "昵称确定",
                                "昵称太长",
                                "昵称不合格提示2",
                                "昵称已被使用",
                                "昵称不合格提示3",
                                "故障题头",
                                "故障内容",
                                "重试按钮",
                                "昵称长度提示",
                                "首次下载奖励内容",
                                "首次下载奖励标题",
                                "道具选择界面题头",
                                "当前选中道具花费",
                                "游戏开始按钮",
                                "可携带道具显示",
                                "新纪录",
                                "历史最高",
                                "再玩一次按钮",
                                "等级对分数加成显示",
                                "购买钻石",
                                "购买金币",
                                "购买生命",
                                "道具使用上限文字",
                                "道具上限具体条目",
                                "客服",
                                "玩家",
                                "官方网站",
                                "购买按钮",
                                "限时比赛题头",
                                "继续挑战按钮",
                                "奖励赛游戏标题",
                                "游戏剩余时间",
                                "具体时间",
                                "比赛奖励",
                                "系统设置界面题头",
                                "音效选项",
                                "语言选项",
                                "通知选项",
                                "当前版本",
                                "检测新版本"};
  // Adds the name and description keys of the six items, 道具1 to 道具6.
  for (int i = 1; i <= 6; ++i) {
    keys.insert("道具" + std::to_string(i));
    keys.insert("道具" + std::to_string(i) + "作用说明");
  }
  // count() looks without inserting, whereas operator[] would add a missing key and hide the gap.
  for (const std::string& key : keys) EXPECT_EQ(chinese_.count(key), 1u) << key;
  // Formats the screens fill with integers.
  EXPECT_EQ(conversions(chinese_["首次下载奖励内容"]), "%d");
  EXPECT_EQ(conversions(chinese_["道具上限具体条目"]), "%d");
  // Two integers are expected; the words around them are dropped by conversions().
  EXPECT_EQ(conversions(chinese_["具体时间"]), "%d%d");
  EXPECT_EQ(chinese_["道具1"], "魔法炸弹");
  EXPECT_EQ(chinese_["道具6"], "水晶方阵");
}

TEST_F(LanguageAssetsTest, PictureWordsNameTheShippedBannerPictures) {
  // assets/banner-names.txt: key, Chinese picture, English picture, tab-separated.
  std::ifstream list(kRoot + "banner-names.txt");
  ASSERT_TRUE(list) << "assets/banner-names.txt";
  int banners = 0;
  for (std::string line; std::getline(list, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string key, chineseFile, englishFile;
    // The third field runs to the next tab or the end of the line. A line with fewer than three
    // fields, or with nothing after the second tab, fails here.
    ASSERT_TRUE(std::getline(fields, key, '\t') && std::getline(fields, chineseFile, '\t') &&
                std::getline(fields, englishFile, '\t'))
        << line;
    // A key missing from the map gives an empty text, which shows up as a mismatch with the file
    // name.
    EXPECT_EQ(chinese_[key], chineseFile) << key;
    EXPECT_EQ(english_[key], englishFile) << key;
    EXPECT_TRUE(std::ifstream(kRoot + chineseFile).good()) << chineseFile;
    EXPECT_TRUE(std::ifstream(kRoot + englishFile).good()) << englishFile;
    ++banners;
  }
  // Without a minimum, a list holding only comments would pass with nothing checked.
  EXPECT_GE(banners, 4);  // ready, go, time over and new record
}

}  // namespace
