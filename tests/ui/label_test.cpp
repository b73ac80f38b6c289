/*
 * Checks a label's shadow, a second text node kept as its child, and its fitting, which lowers the
 * drawn font size until the text is inside a box. The wanted size and the drawn size are separate
 * values: a later change of text, size or box is fitted again from the wanted one, and the shadow
 * takes over the result. The null backend's render count shows whether a call rasterised text,
 * which is how deferred and repeated calls are checked.
 */
#include "ui/label.h"

#include <gtest/gtest.h>

#include "ui/ui_fixture.h"

namespace {

using LabelTest = UiTest;

TEST_F(LabelTest, ShadowAppearsBehindTheTextAndGoesForTinyOffsets) {
  auto label = ZVLabel::create("分数", "", 20);
  ASSERT_NE(label, nullptr);
  // Colour and opacity are given before the offset that brings up the shadow, so the label has to
  // keep them until then.
  label->setShadowColor({10, 20, 30});
  label->setShadowOpacity(100);
  label->setShadowOffset(0, 1);
  engine::LabelTTF* shadow = label->getShadowLabel();
  ASSERT_NE(shadow, nullptr);
  EXPECT_EQ(shadow->getParent(), label.get());
  // A negative z order draws the child beneath its parent's own text.
  EXPECT_EQ(shadow->getZOrder(), -1);
  EXPECT_EQ(label->getShadowOffset(), engine::Vec2(0, 1));
  EXPECT_EQ(shadow->getColor().g, 20);
  EXPECT_EQ(shadow->getOpacity(), 100);
  EXPECT_EQ(shadow->getString(), "分数");

  label->setShadowOffset(2, -2);
  EXPECT_EQ(label->getShadowLabel(), shadow);  // moved, not made again
  EXPECT_EQ(label->getShadowOffset(), engine::Vec2(2, -2));

  // Offsets this small count as none: the shadow is removed and the offset reads back as exactly
  // zero, not as the values given.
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
  // A null string is taken as an empty text, and the shadow follows.
  label->setString(nullptr);
  EXPECT_EQ(label->getShadowLabel()->getString(), "");
}

TEST_F(LabelTest, DeferredRenderingReachesTheShadowMadeBeforeOrAfter) {
  // The two labels take the same steps in opposite order: the flag must reach a shadow that exists
  // already and one that is made later.
  auto before = ZVLabel::create("1", "", 20);
  before->setShadowOffset(1, -1);
  before->setRenderedWhenDrawn(true);
  auto after = ZVLabel::create("1", "", 20);
  after->setRenderedWhenDrawn(true);
  after->setShadowOffset(1, -1);
  for (ZVLabel* label : {before.get(), after.get()}) {
    EXPECT_TRUE(label->getShadowLabel()->isRenderedWhenDrawn());
    // Taken after the setup, so only the setString below can change it.
    const int rendered = backend().text.renderCount();
    label->setString("12,345");
    // The new text is stored at once, but nothing is rasterised until the label is drawn.
    EXPECT_EQ(backend().text.renderCount(), rendered);
    EXPECT_EQ(label->getShadowLabel()->getString(), "12,345");
  }
}

// The null rasterizer's metrics: a Latin letter advances half the font size, a Chinese
// character the whole size; a line is 1.25 x the size tall.
struct FitCase {
  const char* what;
  const char* text;
  float wanted;
  // A side of 0 is not bounded.
  engine::Size box;
  // With kWrap the box width sets the line length. Six Chinese characters at 20 make two lines of
  // three in a width of 60, 2 x 25 = 50 tall: that fits in 80 but not in 40. At 16 a line still
  // holds three, and 2 x 20 = 40 fits.
  ZVLabelFit fit;
  float drawnAt;
};

TEST_F(LabelTest, AFittedLabelDrawsAtTheLargestSizeItsBoxHoldsDownToTheFloor) {
  // Ten letters at 20 are 100 wide. A width of 80 gives 16; 79 would give 15.8 and is drawn at 15,
  // as sizes go down in whole points. The floor is half the wanted size but at least 6, so 20
  // stops at 10, and 10 stops at 6 rather than 5. A height of 20 allows 16, since 16 x 1.25 = 20.
  const FitCase cases[] = {
      {"fits as it is", "abcdefghij", 20, {100, 0}, ZVLabelFit::kOneLine, 20},
      {"a fifth too wide", "abcdefghij", 20, {80, 0}, ZVLabelFit::kOneLine, 16},
      {"a hair narrower", "abcdefghij", 20, {79, 0}, ZVLabelFit::kOneLine, 15},
      {"half the wanted size at most", "abcdefghij", 20, {10, 0}, ZVLabelFit::kOneLine, 10},
      {"never below 6 points", "abcdefghij", 10, {10, 0}, ZVLabelFit::kOneLine, 6},
      {"a low box bounds the height", "abcdefghij", 20, {0, 20}, ZVLabelFit::kOneLine, 16},
      {"wrapped lines fit as they are", "分数分数分数", 20, {60, 80}, ZVLabelFit::kWrap, 20},
      {"wrapped lines too tall", "分数分数分数", 20, {60, 40}, ZVLabelFit::kWrap, 16},
  };
  for (const FitCase& c : cases) {
    auto label = ZVLabel::create(c.text, "", c.wanted);
    label->setFitBox(c.box, c.fit);
    EXPECT_FLOAT_EQ(label->getFontSize(), c.drawnAt) << c.what;
    EXPECT_FLOAT_EQ(label->getWantedFontSize(), c.wanted) << c.what;
    const engine::Size shown = label->getContentSize();
    // Above the floor the text is inside the box.
    if (c.drawnAt > label->fitFloor()) {
      // An unbounded side is compared with itself, so it passes.
      EXPECT_LE(shown.width, c.box.width > 0 ? c.box.width : shown.width) << c.what;
      EXPECT_LE(shown.height, c.box.height > 0 ? c.box.height : shown.height) << c.what;
    }
    // Wrapping fixes the line width and leaves the height free; a one-line label keeps zero
    // dimensions.
    const engine::Size lines =
        c.fit == ZVLabelFit::kWrap ? engine::Size(c.box.width, 0) : engine::Size();
    EXPECT_EQ(label->getDimensions(), lines) << c.what;
  }
}

TEST_F(LabelTest, EveryLaterTextAndSizeIsFittedAgainAndTheShadowFollows) {
  auto label = ZVLabel::create("ab", "", 20);
  label->setShadowOffset(1, -1);
  label->setFitBox({80, 0});
  EXPECT_FLOAT_EQ(label->getFontSize(), 20);
  label->setString("abcdefghij");
  EXPECT_FLOAT_EQ(label->getFontSize(), 16);
  EXPECT_FLOAT_EQ(label->getShadowLabel()->getFontSize(), 16);
  label->setString("ab");
  EXPECT_FLOAT_EQ(label->getFontSize(), 20) << "a short text is drawn at the wanted size again";
  label->setString("abcdefghij");
  label->setFontSize(10);
  EXPECT_FLOAT_EQ(label->getFontSize(), 10) << "a new wanted size that fits";
  // At 30 the ten letters would take 150 of the 80 units, so 16 is drawn, just above the floor of
  // 15.
  label->setFontSize(30);
  EXPECT_FLOAT_EQ(label->getFontSize(), 16);

  // Brings back the last wanted size, 30, not the 20 the label was created with.
  label->clearFitBox();
  EXPECT_FLOAT_EQ(label->getFontSize(), 30);
  EXPECT_FLOAT_EQ(label->getShadowLabel()->getFontSize(), 30);
  auto wrapped = ZVLabel::create("分数分数分数", "", 20);
  wrapped->setFitBox({60, 40}, ZVLabelFit::kWrap);
  wrapped->clearFitBox();
  EXPECT_EQ(wrapped->getDimensions(), engine::Size(0, 0)) << "back on one line";
  EXPECT_FLOAT_EQ(wrapped->getFontSize(), 20);
  wrapped->setFitBox({60, 40}, ZVLabelFit::kWrap);
  // Only the mode differs from the call before, so the test for an unchanged box has to compare
  // the mode as well.
  wrapped->setFitBox({60, 40}, ZVLabelFit::kOneLine);
  EXPECT_EQ(wrapped->getDimensions(), engine::Size(0, 0)) << "one line in the same box";
  EXPECT_LE(wrapped->getContentSize().width, 60.5f);
}

TEST_F(LabelTest, TheSameTextOrBoxGivenAgainIsNotMeasuredAgain) {
  auto label = ZVLabel::create("4 days 13 hours", "", 12);
  label->setFitBox({60, 0});
  const float fitted = label->getFontSize();
  EXPECT_LT(fitted, 12);
  // Taken after the first fit, which may rasterise the text itself.
  const int rendered = backend().text.renderCount();
  // An equal text must be recognised before any measuring, or a label set on every frame would be
  // rasterised on every frame.
  for (int frame = 0; frame < 10; ++frame) label->setString("4 days 13 hours");
  label->setFitBox({60, 0});  // a row filled again with the box it has
  EXPECT_EQ(backend().text.renderCount(), rendered);
  EXPECT_FLOAT_EQ(label->getFontSize(), fitted);
}

}  // namespace
