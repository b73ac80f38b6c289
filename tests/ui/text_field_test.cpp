/*
 * Drives a ZVTextField through its static touch entry points and the test host's text entry, then
 * checks what is shown and what the delegate hears. A touch opens the host's input, and the host's
 * answer comes back as the field's text. The hide and disable switches are static and reach fields
 * without being handed one, so a test that turns one on turns it off again.
 */
#include "ui/text_field.h"

#include <gtest/gtest.h>

#include "ui/ui_fixture.h"

namespace {

// Keeps the callbacks as strings in call order, so one vector comparison checks which ones came,
// how often and in what order.
struct Listener : ZVTextFieldDelegate {
  std::vector<std::string> events;
  void textFieldEditingDidBegin(ZVTextField*) override { events.push_back("begin"); }
  void textFieldEditingDidEnd(ZVTextField*) override { events.push_back("end"); }
  void textFieldTextChanged(ZVTextField* f) override { events.push_back("text " + f->getText()); }
  void textFieldReturn(ZVTextField*) override { events.push_back("return"); }
};

// A 200 x 40 field centred at (160, 240).
class TextFieldTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    field_ = ZVTextField::create({200, 40}, 1);
    field_->setPosition(160, 240);
    field_->setDelegate(&listener_);
    field_->setPlaceHolder("昵称长度提示");
    scene().addChild(field_.get());
    tick(0);
  }
  Listener listener_;
  engine::RefPtr<ZVTextField> field_;
};

TEST_F(TextFieldTest, TouchOpensTheHostInputAndTheAnswerFillsTheField) {
  EXPECT_EQ(field_->getShownText(), "昵称长度提示");
  // The field covers x 60 to 260 and y 220 to 260, so (20, 20) misses it and (100, 250) hits.
  EXPECT_FALSE(ZVTextField::TouchTextFieldByLocation({20, 20}));
  EXPECT_TRUE(host().callsTo("showTextEntry").empty());
  ASSERT_TRUE(ZVTextField::TouchTextFieldByLocation({100, 250}));
  const auto calls = host().callsTo("showTextEntry");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args[1], "昵称长度提示");
  host().answerTextEntry("小明");
  EXPECT_EQ(field_->getText(), "小明");
  EXPECT_EQ(field_->getShownText(), "小明");
  EXPECT_EQ(listener_.events, (std::vector<std::string>{"begin", "text 小明", "end", "return"}));
}

TEST_F(TextFieldTest, HiddenDisabledOrGoneFieldsTakeNoTouch) {
  field_->setVisible(false);
  EXPECT_FALSE(ZVTextField::TouchTextFieldByLocation({160, 240}));
  field_->setVisible(true);
  ZVTextField::ForceNotAbleAllTextField(true);
  EXPECT_FALSE(ZVTextField::TouchTextFieldByLocation({160, 240}));
  // Lifted before hiding starts, so the next refusal can only come from the hide switch.
  ZVTextField::ForceNotAbleAllTextField(false);
  ZVTextField::ForceHideAllTextField(true);
  EXPECT_FALSE(field_->isVisible());
  EXPECT_FALSE(ZVTextField::TouchTextFieldByLocation({160, 240}));
  ZVTextField::ForceHideAllTextField(false);
  ASSERT_TRUE(ZVTextField::TouchTextFieldByLocation({160, 240}));
  // The field goes away before the host answers: the answer reaches nobody.
  field_->removeFromParent();
  // Drops the fixture's own reference; without this the field would outlive its removal from the
  // scene.
  field_ = nullptr;
  host().answerTextEntry("late");
  EXPECT_EQ(listener_.events, std::vector<std::string>{"begin"});
  EXPECT_FALSE(ZVTextField::TouchTextFieldByLocation({160, 240}));
}

TEST_F(TextFieldTest, ALongNameIsDrawnSmallerInsideTheFieldAndAShortOneAtItsSize) {
  ZVLabel* shown = field_->getShownLabel();
  ASSERT_NE(shown, nullptr);
  const float size = shown->getWantedFontSize();
  field_->setText("abcd");
  EXPECT_FLOAT_EQ(shown->getFontSize(), size);
  field_->setText("abcdefghijklmnopqrstu");  // 21 letters: 252 points at the field's size
  EXPECT_LT(shown->getFontSize(), size);
  // Both ends are compared in world coordinates, which take in any scale or offset between label
  // and field.
  const float start = shown->convertToWorldSpace({0, 0}).x;
  const float end = shown->convertToWorldSpace({shown->getContentSize().width, 0}).x;
  const float fieldStart = field_->convertToWorldSpace({0, 0}).x;
  const float fieldEnd = field_->convertToWorldSpace({field_->getContentSize().width, 0}).x;
  EXPECT_GE(start, fieldStart);
  EXPECT_LE(end, fieldEnd);
}

}  // namespace
