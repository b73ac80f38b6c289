/*
 * Creates text and character-map labels on a headless backend and checks what they measure, render
 * and draw. The backend's text rasterizer records the last text, the last style and a running
 * count of renders, and its render device holds the quads of the latest frame. A test builds a
 * label, changes it, then compares its size in points, or the count against a baseline taken
 * earlier in the same test. Where drawing matters, the label goes into the fixture's scene first
 * and tick(0) draws a frame without moving time on.
 */
#include <gtest/gtest.h>

#include "engine/label_atlas.h"
#include "engine/label_ttf.h"
#include "engine_fixture.h"

using namespace engine;

namespace {
using LabelTest = EngineTest;

TEST_F(LabelTest, SystemFontLabelsAreSizedByTheirTextInBothLanguages) {
  // Null metrics: ASCII advances half the font size, Chinese the full size; lines 1.25 x.
  RefPtr<LabelTTF> latin = LabelTTF::create("Score", "", 20);
  // Five letters of 10 make 50, and one line is 20 x 1.25 = 25 high.
  EXPECT_EQ(latin->getContentSize(), Size(50, 25));
  RefPtr<LabelTTF> chinese = LabelTTF::create("红心已满", "", 20);
  // Four characters of 20 make 80; counting UTF-8 bytes, three to each of these characters, would
  // give another width.
  EXPECT_EQ(chinese->getContentSize(), Size(80, 25));
  chinese->setString("红心");
  EXPECT_EQ(chinese->getContentSize(), Size(40, 25));
  EXPECT_EQ(backend().text.lastText(), "红心");
  scene().addChild(latin);
  tick(0);
  ASSERT_EQ(backend().render.quads().size(), 1u);
  EXPECT_EQ(backend().render.quads()[0].bounds().w, 50);
}

TEST_F(LabelTest, DimensionsAndAlignmentGoToTheRasterizerAtPixelSize) {
  // Set before create, which already rasterizes: at factor 2 the font goes out as 20 pixels and
  // the box as 120 x 60, while the label still reports 60 x 30 points.
  director().setContentScaleFactor(2);
  RefPtr<LabelTTF> label = LabelTTF::create("a long line of text", "Sans", 10, Size(60, 30),
                                            TextHAlign::kRight, TextVAlign::kCenter);
  const TextStyle& style = backend().text.lastStyle();
  EXPECT_EQ(style.fontName, "Sans");
  EXPECT_EQ(style.fontSize, 20);
  EXPECT_EQ(style.boxWidth, 120);
  EXPECT_EQ(style.boxHeight, 60);
  EXPECT_EQ(style.hAlign, TextHAlign::kRight);
  EXPECT_EQ(style.vAlign, TextVAlign::kCenter);
  EXPECT_EQ(label->getContentSize(), Size(60, 30));
}

TEST_F(LabelTest, MissingFontLeavesAnEmptyLabelAndOneLine) {
  backend().text.addMissingFont("NoSuchFont");
  RefPtr<LabelTTF> label = LabelTTF::create("hello", "NoSuchFont", 20);
  EXPECT_EQ(label->getContentSize(), Size(0, 0));
  ASSERT_EQ(diagnostics_.size(), 1u);
  EXPECT_NE(diagnostics_[0].find("NoSuchFont"), std::string::npos);
  scene().addChild(label);
  tick(0);
  EXPECT_TRUE(backend().render.quads().empty());
}

TEST_F(LabelTest, TheSameValueTwiceRendersNothingAgain) {
  RefPtr<LabelTTF> label = LabelTTF::create("120", "", 20);
  const int first = backend().text.renderCount();
  label->setString("120");
  label->setFontSize(20);
  label->setFontName("");
  // These values, like the empty font name, equal the ones the label was created with, so none of
  // the setters may cause a render.
  label->setDimensions({});
  label->setHorizontalAlignment(TextHAlign::kCenter);
  label->setVerticalAlignment(TextVAlign::kTop);
  EXPECT_EQ(backend().text.renderCount(), first);
  label->setString("125");
  EXPECT_EQ(backend().text.renderCount(), first + 1) << "a new text renders at once";
  label->setFontSize(24);
  EXPECT_EQ(backend().text.renderCount(), first + 2);
  // Three digits of 12 make 36, and 24 x 1.25 = 30.
  EXPECT_EQ(label->getContentSize(), Size(36, 30));
}

TEST_F(LabelTest, ADeferredLabelRendersItsLastTextOnceWhenDrawn) {
  RefPtr<LabelTTF> label = LabelTTF::create("7", "", 20);
  label->setRenderedWhenDrawn(true);
  scene().addChild(label);
  // This frame settles whatever is pending, so the baseline below counts from a rendered label.
  tick(0);
  const int first = backend().text.renderCount();
  label->setString("80");
  label->setString("950");
  EXPECT_EQ(backend().text.renderCount(), first) << "nothing renders before the frame";
  tick(0);
  EXPECT_EQ(backend().text.renderCount(), first + 1);
  EXPECT_EQ(backend().text.lastText(), "950");
  ASSERT_EQ(backend().render.quads().size(), 1u);
  EXPECT_EQ(backend().render.quads()[0].bounds().w, 30);
  tick(0);
  EXPECT_EQ(backend().text.renderCount(), first + 1) << "an unchanged text is not rendered again";
}

TEST_F(LabelTest, ADeferredLabelsSizeFollowsItsTextWhenAskedFor) {
  RefPtr<LabelTTF> label = LabelTTF::create("7", "", 20);
  label->setRenderedWhenDrawn(true);
  label->setString("1234");
  // Asking for the size forces the pending render, so the baseline on the next line already
  // includes it.
  EXPECT_EQ(label->getContentSize(), Size(40, 25));
  const int rendered = backend().text.renderCount();
  label->setString("12");
  label->setRenderedWhenDrawn(false);
  EXPECT_EQ(backend().text.renderCount(), rendered + 1)
      << "leaving the mode renders what is pending";
  EXPECT_EQ(backend().text.lastText(), "12");
}

TEST_F(LabelTest, MeasureMatchesWhatALabelWouldTake) {
  EXPECT_EQ(LabelTTF::measure("abcd", "", 20), Size(40, 25));
  // Two letters of 10 fit in a width of 20: "ab" over "cd", two lines of 25.
  EXPECT_EQ(LabelTTF::measure("abcd", "", 20, 20), Size(20, 50)) << "wrapped into two lines";
  EXPECT_EQ(LabelTTF::measure("", "", 20), Size(0, 0));
}

TEST_F(LabelTest, CharacterMapLabelPicksCellsFromTheStartCharacter) {
  // A strip of 16 cells, 10 x 20 each, starting at '*': '*', '+', ',', '-', '.', '/', '0'..'9'.
  writePng("digits.png", 160, 20);
  RefPtr<LabelAtlas> label = LabelAtlas::create("90", "digits.png", 10, 20, '*');
  EXPECT_EQ(label->getContentSize(), Size(20, 20));
  label->setString("+9 0");  // the space has no cell: a blank of one width
  EXPECT_EQ(label->getContentSize(), Size(40, 20));
  scene().addChild(label);
  tick(0);
  const auto& quads = backend().render.quads();
  ASSERT_EQ(quads.size(), 3u);
  // A cell is the character's code minus that of '*' (42): '+' is 43 - 42 = 1, '9' is 57 - 42 =
  // 15, '0' is 48 - 42 = 6.
  EXPECT_FLOAT_EQ(quads[0].quad.corners[0].uv.x, 1.0f / 16);   // '+'
  EXPECT_FLOAT_EQ(quads[1].quad.corners[0].uv.x, 15.0f / 16);  // '9'
  EXPECT_FLOAT_EQ(quads[2].quad.corners[0].uv.x, 6.0f / 16);   // '0'
  // The '0' is the fourth character, so it starts at 3 x 10 = 30: the blank takes its width though
  // it gives no quad.
  EXPECT_EQ(quads[2].bounds().x, 30);
}

TEST_F(LabelTest, CharacterMapWithAMissingPictureStaysBlank) {
  tempDir();
  RefPtr<LabelAtlas> label = LabelAtlas::create("123", "gone.png", 10, 20, '0');
  EXPECT_EQ(label->getTexture(), nullptr);
  EXPECT_EQ(diagnostics_.size(), 1u);
  scene().addChild(label);
  tick(0);
  EXPECT_TRUE(backend().render.quads().empty());
}
}  // namespace
