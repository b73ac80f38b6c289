/*
 * Drives the bridge's free functions against a recording test host and checks both directions:
 * what a game call hands to the host, and which game callback runs when the host answers. Dialog
 * and text callbacks append to the file-level vectors g_answers and g_texts, which outlive a
 * single test, so they are cleared before use. The bridge's callback state outlives a test as
 * well, which is why the dialog fixture resets it afterwards. Bluetooth events go to a handler
 * object that is installed and removed within its test.
 */
#include "platform/host_bridge.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/recording_blue_tooth.h"
#include "platform/testing/test_host_services.h"

namespace {

std::vector<std::pair<int, int>> g_answers;
void recordAnswer(int handle, int button) { g_answers.emplace_back(handle, button); }

// An answer that opens the next dialog, as a retry does.
void answerByOpeningAnotherDialog(int handle, int button) {
  g_answers.emplace_back(handle, button);
  showZVDialogJNI("again?", "title", "ok", nullptr, recordAnswer, 8);
}

class DialogBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override { g_answers.clear(); }
  void TearDown() override { nativeClickDialogBtn(0, 0); }  // leaves no callback behind
  platform::TestHostServices host_;
};

// The call takes the message first and the title second, while the host receives title, message,
// two buttons and the handle as text. Null texts arrive as empty strings.
TEST_F(DialogBridgeTest, ShowsTextsWithAbsentOnesEmpty) {
  showZVDialogJNI("message", nullptr, "first", nullptr, recordAnswer, 5);
  const auto shown = host_.callsTo("showDialog");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].args, (std::vector<std::string>{"", "message", "first", "", "5"}));
  EXPECT_EQ(host_.lastDialogHandle(), 5);
}

TEST_F(DialogBridgeTest, WithoutAMessageNothingIsShownOrRemembered) {
  showZVDialogJNI(nullptr, "title", "first", "second", recordAnswer, 5);
  EXPECT_TRUE(host_.calls().empty());
  // Answering the handle of the refused dialog shows that its callback was not stored either.
  host_.answerDialog(5, 1);
  EXPECT_TRUE(g_answers.empty());
}

TEST_F(DialogBridgeTest, EveryButtonOfALiveHandleReachesTheCallbackOnce) {
  // Button 0 is a real answer and must not be mistaken for "no button"; only handle 0 is special.
  for (int button : {0, 1}) {
    g_answers.clear();
    showZVDialogJNI("message", "title", "first", "second", recordAnswer, 3);
    host_.answerDialog(3, button);
    host_.answerDialog(3, button);  // the callback was cleared by the first answer
    EXPECT_EQ(g_answers, (std::vector<std::pair<int, int>>{{3, button}}));
  }
}

TEST_F(DialogBridgeTest, HandleZeroIsDroppedAndClearsTheCallback) {
  showZVDialogJNI("message", "title", "first", nullptr, recordAnswer, 4);
  host_.answerDialog(0, 1);
  host_.answerDialog(4, 1);
  EXPECT_TRUE(g_answers.empty());
}

TEST_F(DialogBridgeTest, DismissForgetsTheCallback) {
  showZVDialogJNI("message", "title", "first", nullptr, recordAnswer, 4);
  dismissZVDialogJNI(4);
  host_.answerDialog(4, 0);
  EXPECT_TRUE(g_answers.empty());
  EXPECT_EQ(host_.callsTo("dismissDialog").at(0).args[0], "4");
}

TEST_F(DialogBridgeTest, ANewDialogReplacesThePendingCallback) {
  showZVDialogJNI("first dialog", "title", "ok", nullptr, answerByOpeningAnotherDialog, 2);
  showZVDialogJNI("second dialog", "title", "ok", nullptr, recordAnswer, 3);
  host_.answerDialog(2,
                     0);  // the host's answer for the older dialog still runs the newest callback
  EXPECT_EQ(g_answers, (std::vector<std::pair<int, int>>{{2, 0}}));
}

// Answer 9 records {9, 0} and opens dialog 8 from inside the callback; answer 8 then records {8,
// 0}. This holds only if the bridge clears its callback before running it, since clearing
// afterwards would wipe the one just stored for dialog 8.
TEST_F(DialogBridgeTest, ADialogOpenedByAnAnswerKeepsItsCallback) {
  showZVDialogJNI("retry?", "title", "retry", nullptr, answerByOpeningAnotherDialog, 9);
  host_.answerDialog(9, 0);
  host_.answerDialog(8, 0);
  EXPECT_EQ(g_answers, (std::vector<std::pair<int, int>>{{9, 0}, {8, 0}}));
}

std::vector<std::pair<std::string, void*>> g_texts;
void recordText(const std::string& text, void* field) { g_texts.emplace_back(text, field); }

TEST(TextEntryBridgeTest, DeliversTheTextToTheFieldThatAskedOnce) {
  platform::TestHostServices host;
  g_texts.clear();
  int field = 0;
  showTextFieldJNI(nullptr, "nickname", 1, 2, 3, 4, recordText, &field);
  EXPECT_EQ(host.callsTo("showTextEntry").at(0).args,
            (std::vector<std::string>{"", "nickname", "1", "2", "3", "4"}));
  host.answerTextEntry("名字");
  host.answerTextEntry("again");
  ASSERT_EQ(g_texts.size(), 1u);
  EXPECT_EQ(g_texts[0].first, "名字");
  EXPECT_EQ(g_texts[0].second, &field);
}

TEST(TextEntryBridgeTest, NothingWithoutTheRequiredTextAndNothingForAGoneField) {
  platform::TestHostServices host;
  g_texts.clear();
  int field = 0, otherField = 0;
  showTextFieldJNI("title", nullptr, 0, 0, 0, 0, recordText, &field);
  EXPECT_TRUE(host.calls().empty());

  showTextFieldJNI(nullptr, "text", 0, 0, 0, 0, recordText, &field);
  // A pending entry belongs to its field's address, so only a cancel with that same pointer drops
  // it.
  cancelTextFieldJNI(&otherField);  // another field going away changes nothing
  cancelTextFieldJNI(&field);
  host.answerTextEntry("late");
  EXPECT_TRUE(g_texts.empty());
}

TEST(BlueToothBridgeTest, CallsReachTheHostAndEventsReachOnlyAnInstalledHandler) {
  platform::TestHostServices host;
  EXPECT_TRUE(startConnectBluetoothJNI("pad"));
  EXPECT_FALSE(startConnectBluetoothJNI(nullptr));
  // The literal holds a zero byte, so the given length of 4 must decide what is sent; stopping at
  // the zero would send just "ab".
  sendMessageByBlueToothJNI("ab\0c", 4);
  sendMessageByBlueToothJNI("ignored", -1);
  ASSERT_EQ(host.callsTo("startBluetooth").size(), 1u);
  EXPECT_EQ(host.callsTo("startBluetooth")[0].args[0], "pad");
  ASSERT_EQ(host.callsTo("sendBluetoothData").size(), 1u);
  EXPECT_EQ(host.callsTo("sendBluetoothData")[0].args[0], std::string("ab\0c", 4));

  // The game installs no handler: events are dropped without harm.
  nativeCancelOpenBlueTooth(1);
  nativeReceiveMessageFromeOneDevice("x", 1);

  RecordingBlueToothHandler handler;
  // The handler is a local object passed by pointer, so it is taken out again before the test
  // ends.
  setBlueToothHandler(&handler);
  nativeCancelOpenBlueTooth(1);
  nativeCloseBlueTooth(2);
  nativeConnectedOneDevice(3);
  nativeReceiveMessageFromeOneDevice("hello", 5);
  // A null message or a negative length yields no event, which leaves a single "message hello" in
  // the list.
  nativeReceiveMessageFromeOneDevice(nullptr, 5);
  nativeReceiveMessageFromeOneDevice("hello", -2);
  setBlueToothHandler(nullptr);
  EXPECT_EQ(handler.events,
            (std::vector<std::string>{"cancelled 1", "closed 2", "connected 3", "message hello"}));
}

}  // namespace
