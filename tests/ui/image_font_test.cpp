/*
 * Checks two ways of setting a text as separate pieces: sprites cut from one atlas picture, and a
 * row of one-letter labels. A test sets a text and reads back the pieces' positions, sizes and
 * colours by index. Expected sizes are atlas pixels divided by the content scale, so the same
 * character has different sizes in different tests.
 */
#include <gtest/gtest.h>

#include "ui/dazuro_word.h"
#include "ui/letter_label.h"
#include "ui/ui_fixture.h"

namespace {

class ImageFontTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Large enough for the rectangles checked below; the lowest ends at 522 + 57 = 579.
    writePng("DazuRO_Font.png", 512, 592);
  }
  engine::RefPtr<ZVDazuROWord> word(bool batched = true) {
    auto w = ZVDazuROWord::create(batched);
    EXPECT_NE(w, nullptr);
    scene().addChild(w.get());
    return w;
  }
};

TEST(DazuROAtlas, RectanglesFollowTheRowsOfTheAtlas) {
  ZVDazuROWord font;  // the table needs no picture
  const struct {
    char c;
    // Neighbours stand two pixels apart: '1' starts at 2 + 56 + 2 = 60, and the second row at 2 +
    // 53 + 2 = 57. A character without a picture has an all-zero rectangle.
    engine::Rect rect;
  } cases[] = {{'0', {2, 2, 56, 53}},     {'1', {60, 2, 28, 53}},  {'9', {2, 57, 56, 53}},
               {'A', {60, 57, 69, 74}},   {'H', {2, 135, 67, 74}}, {'a', {266, 291, 58, 57}},
               {'z', {114, 522, 50, 57}}, {'.', {0, 0, 0, 0}},     {' ', {0, 0, 0, 0}}};
  for (const auto& c : cases) {
    const engine::Rect r = font.GetOneAscIIWordRect(c.c);
    EXPECT_EQ(r.origin, c.rect.origin) << c.c;
    EXPECT_FLOAT_EQ(r.size.width, c.rect.size.width) << c.c;
    EXPECT_FLOAT_EQ(r.size.height, c.rect.size.height) << c.c;
  }
  const struct {
    char c;
    // In atlas pixels; a negative value lowers the character on its line.
    float delta;
  } deltas[] = {{'a', -8}, {'g', -12}, {'t', -4}, {'b', 0}, {'Z', 0}, {'7', 0}, {'z', -8}};
  for (const auto& d : deltas) EXPECT_FLOAT_EQ(font.GetOneAscIIWordHeightDelta(d.c), d.delta);
}

TEST_F(ImageFontTest, CharactersWithoutAPictureAreSkipped) {
  auto w = word();
  w->setString("a1!");
  // Counts the characters shown, so the '!' is left out.
  EXPECT_EQ(w->getWordSize(), 2u);
  std::string shown;
  w->getString(shown);
  EXPECT_EQ(shown, "a1");
  EXPECT_EQ(w->getOrigText(), "a1!");
  w->setString("中Z");  // a multi-byte character has no picture either
  w->getString(shown);
  EXPECT_EQ(shown, "Z");
  // The second setString changes what is shown but leaves the original text as it was.
  EXPECT_EQ(w->getOrigText(), "a1!");
  // An index past the end gives a null sprite and a zero position.
  EXPECT_EQ(w->getOneShowWordByIndex(5), nullptr);
  EXPECT_EQ(w->GetOneWordPositon(5, 3, false), engine::Vec2(0, 0));
}

TEST_F(ImageFontTest, LayoutScaleWidthAndHeight) {
  // At content scale 2 an atlas pixel is half a point, which halves the sizes below.
  startEngine({640, 960}, {320, 480}, 2);
  writePng("DazuRO_Font.png", 512, 592);
  auto w = word();
  w->setFontSize(42);  // 42 / (84 / 2): scale 1
  w->setString("1g");
  const engine::Sprite* one = w->getOneShowWordByIndex(0);
  const engine::Sprite* g = w->getOneShowWordByIndex(1);
  EXPECT_FLOAT_EQ(one->getScaleX(), 1);
  // Sprites are atlas pixels / 2; "g" is 56 x 65 with delta -12: 6 + 32.5 is the tallest.
  EXPECT_FLOAT_EQ(w->getContentSize().height, 12.0f / 2 + 65.0f / 2);
  // "1" is 28 atlas pixels wide and "g" 56, so 14 + the default gap of 2 + 28 = 44.
  EXPECT_FLOAT_EQ(w->getContentSize().width, 14 + 2 + 28);
  EXPECT_FLOAT_EQ(one->getPositionX(), 7);
  EXPECT_FLOAT_EQ(g->getPositionX(), 14 + 2 + 14);
  // Sprites are placed by their centre. The height is 38.5, so "g" sits at 19.25 - 6 = 13.25.
  EXPECT_FLOAT_EQ(g->getPositionY(), w->getContentSize().height * 0.5f - 6);
}

TEST_F(ImageFontTest, NoGapAfterTheLastCharacter) {
  auto w = word();
  w->setFontSize(84);  // scale 1 at one pixel per point
  w->setString("1");
  EXPECT_FLOAT_EQ(w->getContentSize().width, 28);
  w->setWordDis(10);
  w->setString("11");
  EXPECT_FLOAT_EQ(w->getContentSize().width, 28 + 10 + 28);
  // Both calls give the middle of the same gap: the second character's left edge, 38, less 5, and
  // the first one's right edge, 28, plus 5.
  EXPECT_FLOAT_EQ(w->GetOneWordPositon(1, 1, false).x, 28 + 10 - 5);
  EXPECT_FLOAT_EQ(w->GetOneWordPositon(0, 5, false).x, 28 + 5);
}

TEST_F(ImageFontTest, BatchedCharactersTakeColourButNotOpacity) {
  auto w = word(true);
  w->setString("ab");
  w->setOpacity(100);
  w->setColor({10, 20, 30});
  const engine::Sprite* a = w->getOneShowWordByIndex(0);
  EXPECT_EQ(a->getParent(), w->getBatchNode());
  // In a batch the sprites stay opaque and only the word itself remembers the opacity; without a
  // batch, as below, each sprite takes it.
  EXPECT_EQ(a->getOpacity(), 255);
  EXPECT_EQ(a->getColor().g, 20);
  EXPECT_EQ(w->getOpacity(), 100);
  auto loose = word(false);
  loose->setString("ab");
  loose->setOpacity(100);
  EXPECT_EQ(loose->getOneShowWordByIndex(0)->getOpacity(), 100);
}

TEST_F(ImageFontTest, LetterLabelPlacesOneLabelPerLetter) {
  auto letters = ZVLetterLabel::create("abc", "", 20);
  ASSERT_NE(letters, nullptr);
  EXPECT_EQ(letters->getStringLen(), 3);
  EXPECT_EQ(letters->GetOneLetterByIndex(1), 'b');
  EXPECT_EQ(letters->GetOneLetterByIndex(7), '\0');
  letters->SetLetterDis(4);
  const float w0 = letters->GetOneLetterLabelByIndex(0)->getContentSize().width;
  // A letter's position is its left edge here, so the second one starts one width and one gap
  // along.
  EXPECT_FLOAT_EQ(letters->GetOneLetterLabelByIndex(1)->getPositionX(), w0 + 4);
  EXPECT_FLOAT_EQ(letters->GetLetterPositon(1, 1, false).x, w0 + 2);
  letters->SetOneLetterByIndex(2, 'z');
  EXPECT_EQ(letters->getString(), "abz");
  EXPECT_EQ(letters->GetLetterShowBound(9, false).size.width, 0);
}

}  // namespace
