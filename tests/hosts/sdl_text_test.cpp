/*
 * Checks how text is broken into lines and how it is rendered with the fonts installed on the
 * machine. The layout tests give breakLines a made-up width function, so their results need no
 * font. The rendering tests each get their own rasterizer and are skipped when no default CJK font
 * is found. They compare whole pictures, the extent of the ink, diagnostic lines and the number of
 * font configuration loads.
 */
#include <gtest/gtest.h>

#include "engine/backends/sdl/sdl_text_rasterizer.h"
#include "engine/backends/sdl/text_layout.h"
#include "engine/diagnostics.h"

namespace engine::sdl {
namespace {

// Every character (code point) is 10 pixels wide.
float tenPerCharacter(const std::string& s) {
  float width = 0;
  for (unsigned char c : s) {
    // UTF-8 continuation bytes have the top bits 10 and are not counted, so a three-byte Chinese
    // character measures 10 and not 30.
    if ((c & 0xC0) != 0x80) width += 10;
  }
  return width;
}

TEST(TextLayout, WrapsLatinAtSpacesAndChineseAnywhere) {
  struct Case {
    std::string text;
    float maxWidth;
    std::vector<std::string> lines;
  };
  // Width 0 means no limit, though a line feed still breaks. A line may fill the width exactly:
  // "time 开始" is seven characters and fits 70. The space at a break is dropped. In "一二三。" three
  // characters fit 30, but 三 moves down so that the full stop does not stand first.
  const std::vector<Case> cases = {
      {"hello world", 0, {"hello world"}},
      {"hello world", 60, {"hello", "world"}},
      {"hello world", 110, {"hello world"}},
      {"a b c d", 30, {"a b", "c d"}},
      {"abcdefgh", 30, {"abc", "def", "gh"}},  // too long: cut
      {"time 开始游戏吧", 70, {"time 开始", "游戏吧"}},
      {"第一行\n第二行很长", 30, {"第一行", "第二行", "很长"}},
      {"one\n\ntwo", 0, {"one", "", "two"}},
      {"x", 5, {"x"}},  // a character wider than the box
      {"", 50, {""}},
      // Closing punctuation never starts a line: it takes its character along.
      {"一二三。", 30, {"一二", "三。"}},
      {"一二，三四", 30, {"一二，", "三四"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(breakLines(c.text, c.maxWidth, tenPerCharacter), c.lines)
        << "\"" << c.text << "\" in " << c.maxWidth;
  }
}

TEST(TextLayout, BrokenUtf8NeitherLoopsNorLosesBytes) {
  // \xE4\xB8 is a three-byte character without its last byte, and \xFF never occurs in UTF-8.
  // There are no spaces to drop at breaks, so the joined lines must equal the input byte for byte.
  const std::string broken = "ab\xE4\xB8zz\xFF";
  const auto lines = breakLines(broken, 20, tenPerCharacter);
  std::string joined;
  for (const auto& l : lines) joined += l;
  EXPECT_EQ(joined, broken);
}

// Columns and rows that hold any ink.
struct InkBox {
  // The start values are inverted so that the first inked pixel sets all four; right still at -1
  // means no ink was found.
  int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
};
InkBox inkOf(const Image& image) {
  InkBox box;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Alpha up to 64 is ignored, so faint edges of glyphs do not widen the box.
      if (image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + 3] > 64) {
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y);
      }
    }
  }
  return box;
}

class SdlText : public ::testing::Test {
 protected:
  void SetUp() override {
    // text_ is constructed before SetUp runs, so its default font can be asked for here.
    if (!text_.defaultFont().found()) GTEST_SKIP() << "no CJK font installed (tools/setup.sh)";
  }
  Image render(const std::string& s, TextStyle style) {
    Image out;
    std::string error;
    EXPECT_TRUE(text_.render(s, style, out, error)) << error;
    return out;
  }
  SdlTextRasterizer text_;
};

TEST_F(SdlText, DrawsChineseAndLatinWhiteOnClear) {
  TextStyle style;
  style.fontSize = 24;
  const Image chinese = render("开始游戏", style);
  const Image latin = render("Play", style);
  ASSERT_FALSE(chinese.empty());
  ASSERT_FALSE(latin.empty());
  EXPECT_GT(chinese.width, latin.width);
  EXPECT_GE(chinese.height, 24);
  const InkBox ink = inkOf(chinese);
  ASSERT_GE(ink.right, 0) << "Chinese text drew no ink: the font lacks the glyphs";
  // Glyphs cover much of the line: tofu boxes or nothing would not.
  EXPECT_GT(ink.right - ink.left, chinese.width / 2);
  EXPECT_EQ(chinese.rgba[0], 255);  // white, so labels can tint it
}

TEST_F(SdlText, BoxWrapsAndAlignsText) {
  TextStyle style;
  style.fontSize = 20;
  style.boxWidth = 200;
  style.boxHeight = 120;
  style.hAlign = TextHAlign::kRight;
  style.vAlign = TextVAlign::kBottom;
  const Image right = render("OK", style);
  ASSERT_EQ(right.width, 200);
  ASSERT_EQ(right.height, 120);
  const InkBox r = inkOf(right);
  // The two letters should need less than 50 columns and 40 rows, so ink pushed to the right and
  // bottom starts beyond 150 and 80.
  EXPECT_GT(r.left, 150);
  EXPECT_GT(r.top, 80);

  style.hAlign = TextHAlign::kCenter;
  style.vAlign = TextVAlign::kCenter;
  const InkBox c = inkOf(render("OK", style));
  EXPECT_NEAR((c.left + c.right) / 2, 100, 4);
  EXPECT_NEAR((c.top + c.bottom) / 2, 60, 8);

  TextStyle wrap;
  wrap.fontSize = 20;
  wrap.boxWidth = 80;
  const Image one = render("word", wrap);
  const Image three = render("word word word", wrap);
  EXPECT_EQ(three.width, 80);
  // A width of 80 should hold one word but not two, so three words take three lines; the 2 pixels
  // are slack.
  EXPECT_GE(three.height, 3 * one.height - 2);
}

TEST_F(SdlText, MissingFamilyFallsBackToTheDefaultFont) {
  TextStyle style;
  style.fontSize = 24;
  const Image plain = render("游戏", style);
  style.fontName = "No Such Family Lumerath";
  std::vector<std::string> said;
  const DiagnosticSink previous =
      setDiagnosticSink([&](const std::string& l) { said.push_back(l); });
  const Image fallback = render("游戏", style);
  // The repeat uses the same name and must add no line. The path tried further down is a different
  // name and is reported separately.
  render("游戏", style);
  EXPECT_EQ(fallback.rgba, plain.rgba);
  ASSERT_EQ(said.size(), 1u) << "a missing font is reported once";
  EXPECT_NE(said[0].find("No Such Family Lumerath"), std::string::npos);

  style.fontName = "/no/such/font.ttf";
  EXPECT_EQ(render("游戏", style).rgba, plain.rgba);
  EXPECT_EQ(said.size(), 2u);
  // The sink refers to the local said, so it is replaced before the function ends.
  setDiagnosticSink(previous);
}

TEST_F(SdlText, FamiliesAreFoundByNameOrPathAndSubstitutesAreRefused) {
  const FontFile& cjk = text_.defaultFont();
  EXPECT_EQ(findFontFamily(cjk.path).path, cjk.path);
  EXPECT_FALSE(findFontFamily("/no/such/font.ttf").found());
  EXPECT_FALSE(findFontFamily("No Such Family Lumerath").found())
      << "fontconfig's substitute for an unknown family must not pass as that family";
  EXPECT_FALSE(findFontFamily("").found());
}

TEST_F(SdlText, FontconfigIsLoadedOncePerProcessWhateverIsAskedAgain) {
  // The fixture's rasterizer has already looked up the default font.
  ASSERT_EQ(fontConfigurationLoads(), 1);
  const FontFile first = findDefaultCjkFont();
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(findDefaultCjkFont().path, first.path);
    EXPECT_FALSE(findFontFamily("No Such Family Lumerath").found());
    findFontFamily("DejaVu Sans");
    findFontFamily("sans-serif");
  }
  SdlTextRasterizer second;  // a second renderer shares the process's configuration too
  TextStyle named;
  named.fontName = "Another Missing Family";
  Image out;
  std::string error;
  // The result is not checked; the call is there to make another rasterizer look up a family.
  second.render("x", named, out, error);
  EXPECT_EQ(fontConfigurationLoads(), 1);
}

TEST_F(SdlText, ANamedLatinFontHandsChineseTextToTheDefaultFont) {
  if (!findFontFamily("DejaVu Sans").found()) GTEST_SKIP() << "DejaVu Sans is not installed";
  TextStyle latin;
  latin.fontSize = 24;
  latin.fontName = "DejaVu Sans";
  TextStyle plain;
  plain.fontSize = 24;
  // DejaVu has no Chinese glyphs: the text must come out exactly as the default font draws it.
  EXPECT_EQ(render("游戏", latin).rgba, render("游戏", plain).rgba);
  // Without this difference, equal Chinese pictures could also mean that the named font was
  // ignored altogether.
  EXPECT_NE(render("Play", latin).rgba, render("Play", plain).rgba) << "Latin text keeps DejaVu";
}

TEST_F(SdlText, EmptyTextIsAnEmptyLabel) {
  TextStyle style;
  Image out;
  std::string error;
  // Empty text counts as success with an empty picture, not as an error.
  EXPECT_TRUE(text_.render("", style, out, error));
  EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace engine::sdl
