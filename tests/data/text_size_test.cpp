#include "data/text_size.h"

#include <gtest/gtest.h>

#include "platform/testing/test_host_services.h"

namespace {

// Labels 10 units per column and as tall as the font; the pieces asked for are recorded.
class TextSizeTest : public testing::Test {
 protected:
  void SetUp() override {
    host_.setFrameSize(768, 1024);  // the tablet: 4 units of pad stay 4
    setLabelMeasurer([this](const std::string& text, const std::string& font, int size) {
      pieces_.push_back(text);
      fonts_.push_back(font);
      int columns = 0;
      for (size_t i = 0; i < text.size();) {
        bool wide = static_cast<unsigned char>(text[i]) >= 0xC0;
        columns += wide ? 2 : 1;
        i += wide ? 3 : 1;
      }
      return engine::Size(columns * 10.0f, static_cast<float>(size));
    });
  }
  void TearDown() override { setLabelMeasurer({}); }

  platform::TestHostServices host_;
  std::vector<std::string> pieces_;
  std::vector<std::string> fonts_;
};

TEST_F(TextSizeTest, LinesStackAndWrapAtTheMaximumWidth) {
  struct Case {
    std::string text;
    float maxWidth;
    float width, height;
    float endX, endY;
  };
  const float h = 20 + 4;  // font 20 plus the pad
  const Case cases[] = {
      {"ab", 100, 20, h, 20, 0},
      {"ab\ncdef\n", 100, 40, 2 * h, 40, 0},    // a trailing line feed adds no line
      {"ab\n\ncd", 100, 20, 2 * h + 4, 20, 0},  // an empty line takes only its pad
      {std::string(30, 'a'), 100, 100, 3 * h, 100, 2 * h},
      {std::string(25, 'a'), 100, 100, 3 * h, 50, 2 * h},
      {"abc\n" + std::string(15, 'a'), 100, 100, 3 * h, 50, h},
      {std::string(30, 'a'), 0, 300, h, 300, 0},  // no width: no wrapping
  };
  for (const Case& c : cases) {
    engine::Vec2 end{-1, -1};
    engine::Size size = GC_GetStringSize(c.text, c.maxWidth, 20, "Arial", &end);
    EXPECT_FLOAT_EQ(size.width, c.width) << c.text;
    EXPECT_FLOAT_EQ(size.height, c.height) << c.text;
    EXPECT_FLOAT_EQ(end.x, c.endX) << c.text;
    EXPECT_FLOAT_EQ(end.y, c.endY) << c.text;
  }
  EXPECT_EQ(fonts_.front(), "Arial");
}

TEST_F(TextSizeTest, EmptyTextIsNothingAndHugeTextIsCapped) {
  engine::Size empty = GC_GetStringSize("", 100, 20, "Arial");
  EXPECT_EQ(empty, engine::Size(0, 0));
  EXPECT_TRUE(pieces_.empty());
  std::string huge;
  for (int i = 0; i < 80; ++i) huge += std::string(300, 'x') + "\n";
  EXPECT_EQ(GC_GetStringSize(huge, 2000, 20, "Arial"), engine::Size(1024, 1024));
  EXPECT_EQ(GC_GetStringSize("ab", 100, 0, "Arial"), engine::Size(0, 0));
}

TEST_F(TextSizeTest, LongLinesAreMeasuredInPiecesOfWholeCharacters) {
  // Font 100: pieces of int(1024 / 70) = 14 columns.
  const std::string zhong = "\xE4\xB8\xAD";
  std::string chinese;
  for (int i = 0; i < 10; ++i) chinese += zhong;
  GC_GetStringSize(std::string(30, 'a') + "\n" + chinese, 5000, 100, "Arial");
  ASSERT_EQ(pieces_.size(), 5u);
  EXPECT_EQ(pieces_[0].size(), 14u);
  EXPECT_EQ(pieces_[1].size(), 14u);
  EXPECT_EQ(pieces_[2].size(), 2u);
  EXPECT_EQ(pieces_[3].size(), 7u * 3);
  EXPECT_EQ(pieces_[4].size(), 3u * 3);

  // A font so large that no character fits a piece still measures every character once.
  pieces_.clear();
  engine::Size size = GC_GetStringSize("a" + zhong, 5000, 2000, "Arial");
  EXPECT_EQ(pieces_, (std::vector<std::string>{"a", zhong}));
  EXPECT_FLOAT_EQ(size.width, 30);
}

}  // namespace
