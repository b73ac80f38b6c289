#include "ui/label.h"

#include <gtest/gtest.h>

#include "ui/ui_fixture.h"

namespace {

using LabelTest = UiTest;

TEST_F(LabelTest, ShadowAppearsBehindTheTextAndGoesForTinyOffsets) {
  auto label = ZVLabel::create("分数", "", 20);
  ASSERT_NE(label, nullptr);
  label->setShadowColor({10, 20, 30});
  label->setShadowOpacity(100);
  label->setShadowOffset(0, 1);
  engine::LabelTTF* shadow = label->getShadowLabel();
  ASSERT_NE(shadow, nullptr);
  EXPECT_EQ(shadow->getParent(), label.get());
  EXPECT_EQ(shadow->getZOrder(), -1);
  EXPECT_EQ(label->getShadowOffset(), engine::Vec2(0, 1));
  EXPECT_EQ(shadow->getColor().g, 20);
  EXPECT_EQ(shadow->getOpacity(), 100);
  EXPECT_EQ(shadow->getString(), "分数");

  label->setShadowOffset(2, -2);
  EXPECT_EQ(label->getShadowLabel(), shadow);  // moved, not made again
  EXPECT_EQ(label->getShadowOffset(), engine::Vec2(2, -2));

  label->setShadowOffset(0.1f, -0.2f);
  EXPECT_EQ(label->getShadowLabel(), nullptr);
  EXPECT_TRUE(label->getChildren().empty());
  EXPECT_EQ(label->getShadowOffset(), engine::Vec2(0, 0));
}

TEST_F(LabelTest, TextAndFontChangesReachTheShadow) {
  auto label = ZVLabel::create("1,000", "", 20);
  label->setShadowOffset(1, -1);
  label->setString("12,345");
  label->setFontSize(30);
  EXPECT_EQ(label->getString(), "12,345");
  EXPECT_EQ(label->getShadowLabel()->getString(), "12,345");
  EXPECT_FLOAT_EQ(label->getShadowLabel()->getFontSize(), 30);
  label->setString(nullptr);
  EXPECT_EQ(label->getShadowLabel()->getString(), "");
}

TEST_F(LabelTest, DeferredRenderingReachesTheShadowMadeBeforeOrAfter) {
  auto before = ZVLabel::create("1", "", 20);
  before->setShadowOffset(1, -1);
  before->setRenderedWhenDrawn(true);
  auto after = ZVLabel::create("1", "", 20);
  after->setRenderedWhenDrawn(true);
  after->setShadowOffset(1, -1);
  for (ZVLabel* label : {before.get(), after.get()}) {
    EXPECT_TRUE(label->getShadowLabel()->isRenderedWhenDrawn());
    const int rendered = backend().text.renderCount();
    label->setString("12,345");
    EXPECT_EQ(backend().text.renderCount(), rendered);
    EXPECT_EQ(label->getShadowLabel()->getString(), "12,345");
  }
}

}  // namespace
