// A first nickname must be 4 to 12 columns wide (a Chinese character counts two).
#include "screens/nickname_rule.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the verdict for a nickname and the dialog that verdict leads to, on both sides of each
// limit: widths 3 and 4, then 12 and 13, plus an empty name.
TEST(NicknameRuleTest, WidthsFromFourToTwelveAreAccepted) {
  struct Case {
    std::string nickname;
    NicknameVerdict verdict;
    // 0 means no dialog: the name is accepted.
    int dialog;
  } cases[] = {
      {"abc", NicknameVerdict::kTooShort, 6},
      {"", NicknameVerdict::kTooShort, 6},
      {"abcd", NicknameVerdict::kAccepted, 0},
      {"小明", NicknameVerdict::kAccepted, 0},          // width 4
      {"一二三四五六", NicknameVerdict::kAccepted, 0},  // width 12
      {"abcdefghijkl", NicknameVerdict::kAccepted, 0},
      {"一二三四五六七", NicknameVerdict::kTooLong, 7},  // width 14
      {"abcdefghijklm", NicknameVerdict::kTooLong, 7},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckNickname(c.nickname), c.verdict) << c.nickname;
    EXPECT_EQ(NicknameDialog(CheckNickname(c.nickname)), c.dialog) << c.nickname;
  }
}

}  // namespace
