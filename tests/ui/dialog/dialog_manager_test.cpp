/*
 * Drives the dialog manager between a recording host and a recording delegate, so both ends of a
 * dialog's life can be checked without a screen. A test shows a dialog by tag, reads from the
 * host's call log what was put up, and plays the user's answer back through the host by handle.
 * The answer is expected at the delegate as a tag and a button index. The manager is one shared
 * instance, so the fixture fetches and initialises it before a test and releases it afterwards.
 */
#include "ui/dialog/dialog_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/language_dictionary.h"
#include "engine/backends/null/null_backend.h"
#include "platform/testing/test_host_services.h"
#include "ui/dialog/dialog_base.h"
#include "ui/dialog/dialog_mgr_delegate.h"
#include "ui/dialog/sys_dialog.h"

namespace {

// Keeps the answers in order of arrival. The optional hook lets a test call back into the manager
// while it is still delivering an answer.
class RecordingDelegate : public ZVDialogMgrDelegate {
 public:
  std::vector<std::pair<int, int>> answers;
  std::function<void(int, int)> onAnswer;
  void ZVDialogClickButton(int tag, int button) override {
    // Recorded before the hook runs, so the answer is kept even when the hook releases the
    // manager.
    answers.emplace_back(tag, button);
    if (onAnswer) onAnswer(tag, button);
  }
};

class DialogManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::installNullBackend({320, 480});
    dialogs_ = ZVDialogManager::shareDialogMgr();
    // A failed init is fatal here, and googletest then skips the test body, so no test runs on a
    // half-made manager.
    ASSERT_TRUE(dialogs_->init(&delegate_));
  }
  // The manager was given the address of delegate_. TearDown runs before the fixture's members are
  // destroyed, so the delegate outlives it.
  void TearDown() override { ZVDialogManager::ReleaseDialogMgr(); }

  std::vector<platform::TestHostServices::Call> shown() const {
    return host_.callsTo("showDialog");
  }
  // The handle the host was given for the open dialog with this tag.
  int handleOf(int tag) const {
    // Gives 0 when the tag has no open dialog or its record is not a ZVSysDialog, as dynamic_cast
    // yields null in both cases.
    auto* dialog = dynamic_cast<ZVSysDialog*>(dialogs_->GetDialog(tag));
    return dialog ? dialog->GetDialogHandle() : 0;
  }

  platform::TestHostServices host_;
  RecordingDelegate delegate_;
  ZVDialogManager* dialogs_ = nullptr;
};

TEST_F(DialogManagerTest, ShowsEachDialogsDictionaryTexts) {
  struct Case {
    int tag;
    const char *title, *message, *first, *second;
  };
  // The strings are dictionary keys, looked up again for the comparison. Tags 1 to 5 have two
  // buttons; tags 6 to 9 have one and leave second null.
  const Case cases[] = {
      {1, "退出标题", "是否退出游戏", "取消按钮", "确定按钮"},
      {2, "钻石不足标题", "进入购买钻石界面", "取消按钮", "确定按钮"},
      {3, "金币不足标题", "进入购买金币界面", "取消按钮", "确定按钮"},
      {4, "生命不足标题", "进入购买生命界面", "取消按钮", "确定按钮"},
      {5, "可选道具已满标题", "进入购买道具上限界面", "取消按钮", "确定按钮"},
      {6, "设置昵称框题头", "昵称不合格提示1", "昵称确定", nullptr},
      {7, "昵称太长", "昵称不合格提示2", "昵称确定", nullptr},
      {8, "昵称已被使用", "昵称不合格提示3", "昵称确定", nullptr},
      {9, "故障题头", "故障内容", "重试按钮", nullptr},
  };
  for (const Case& c : cases) {
    // Earlier dialogs of the loop stay open, so the log is cleared to make shown()[0] the call of
    // this case.
    host_.clearCalls();
    dialogs_->ShowDialog(c.tag);
    ASSERT_EQ(shown().size(), 1u) << "dialog " << c.tag;
    const std::vector<std::string> args = shown()[0].args;
    EXPECT_EQ(args[0], GC_GetLanguageWord(c.title));
    EXPECT_EQ(args[1], GC_GetLanguageWord(c.message));
    EXPECT_EQ(args[2], GC_GetLanguageWord(c.first));
    // The host gets an empty string in place of a missing second button, so the handle stays the
    // fifth argument.
    EXPECT_EQ(args[3], c.second ? GC_GetLanguageWord(c.second) : "") << "dialog " << c.tag;
    EXPECT_EQ(args[4], std::to_string(handleOf(c.tag)));
    EXPECT_NE(handleOf(c.tag), 0);
  }
}

TEST_F(DialogManagerTest, OneDialogPerTagAndNoneOutsideOneToNine) {
  // Of the five calls only the first reaches the host: the second finds tag 2 still open, and 0,
  // 10 and -1 lie outside 1 to 9.
  dialogs_->ShowDialog(2);
  dialogs_->ShowDialog(2);
  dialogs_->ShowDialog(0);
  dialogs_->ShowDialog(10);
  dialogs_->ShowDialog(-1);
  EXPECT_EQ(shown().size(), 1u);
  EXPECT_EQ(dialogs_->GetDialog(0), nullptr);
  EXPECT_EQ(dialogs_->GetDialog(10), nullptr);
}

TEST_F(DialogManagerTest, AnAnswerReachesTheDelegateAndFreesTheTag) {
  dialogs_->ShowDialog(9);
  host_.answerDialog(handleOf(9), 0);  // one-button dialog: its only choice is button 0
  EXPECT_EQ(delegate_.answers, (std::vector<std::pair<int, int>>{{9, 0}}));
  EXPECT_EQ(dialogs_->GetDialog(9), nullptr);
  dialogs_->ShowDialog(9);
  EXPECT_EQ(shown().size(), 2u);
}

TEST_F(DialogManagerTest, TheSecondButtonIsReportedAsOne) {
  dialogs_->ShowDialog(1);
  host_.answerDialog(handleOf(1), 1);
  EXPECT_EQ(delegate_.answers, (std::vector<std::pair<int, int>>{{1, 1}}));
}

TEST_F(DialogManagerTest, ClosingTakesTheDialogDownWithoutTellingTheDelegate) {
  dialogs_->ShowDialog(3);
  // Read before closing, because handleOf(3) gives 0 once the record is gone.
  const int handle = handleOf(3);
  dialogs_->CloseDialog(3);
  EXPECT_EQ(dialogs_->GetDialog(3), nullptr);
  ASSERT_EQ(host_.callsTo("dismissDialog").size(), 1u);
  EXPECT_EQ(host_.callsTo("dismissDialog")[0].args[0], std::to_string(handle));
  host_.answerDialog(handle, 1);  // a late answer for a closed dialog
  EXPECT_TRUE(delegate_.answers.empty());
}

TEST_F(DialogManagerTest, AnAnswerForAGoneDialogIsDropped) {
  dialogs_->ShowDialog(4);
  const int handle = handleOf(4);
  dialogs_->RemoveDialog(4);  // forgotten without the host being told
  host_.answerDialog(handle, 1);
  EXPECT_TRUE(delegate_.answers.empty());
}

TEST_F(DialogManagerTest, AnAnswerThatShowsTheSameDialogAgainKeepsTheNewOne) {
  // Showing the same tag from inside the callback works only if the old record has given up the
  // tag by then; otherwise the call would be ignored as a duplicate. After the callback the
  // manager must not remove the new record either.
  delegate_.onAnswer = [this](int tag, int) { dialogs_->ShowDialog(tag); };
  dialogs_->ShowDialog(9);
  const int first = handleOf(9);
  host_.answerDialog(first, 0);
  ASSERT_NE(dialogs_->GetDialog(9), nullptr);
  EXPECT_NE(handleOf(9), first);
  EXPECT_EQ(shown().size(), 2u);
  // Without this the second answer would open a third dialog.
  delegate_.onAnswer = nullptr;
  host_.answerDialog(handleOf(9), 0);  // the new dialog answers as well
  EXPECT_EQ(delegate_.answers.size(), 2u);
}

TEST_F(DialogManagerTest, KeptRecordsAreNotDeletedByTheManager) {
  // A record owned by the test and living on its stack. Its destructor sets the flag, so a
  // deletion by the manager would show.
  struct KeptDialog : ZVDialogBase {
    explicit KeptDialog(bool& deleted)
        : ZVDialogBase(5, nullptr, kDialogTypeKept), deleted_(deleted) {}
    ~KeptDialog() override { deleted_ = true; }
    // Refers to a variable outside the record, so it can be read even after the record is
    // destroyed.
    bool& deleted_;
  };
  bool deleted = false;
  KeptDialog kept(deleted);
  dialogs_->AddDialog(&kept);
  EXPECT_EQ(dialogs_->GetDialog(5), &kept);
  dialogs_->RemoveDialog(5);
  EXPECT_EQ(dialogs_->GetDialog(5), nullptr);
  EXPECT_FALSE(deleted);
  dialogs_->AddDialog(nullptr);  // ignored
}

TEST_F(DialogManagerTest, TheManagerSurvivesAnAnswerThatReleasesIt) {
  // Releases the manager while its own answer handling is still on the call stack, so nothing
  // after the delegate call may touch its members.
  delegate_.onAnswer = [](int, int) { ZVDialogManager::ReleaseDialogMgr(); };
  dialogs_->ShowDialog(1);
  host_.answerDialog(handleOf(1), 1);
  EXPECT_EQ(delegate_.answers.size(), 1u);
  dialogs_ = ZVDialogManager::shareDialogMgr();  // a fresh one for TearDown
}

}  // namespace
