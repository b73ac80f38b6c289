#pragma once
// The image font of "DazuRO_Font.png": digits, upper- and lower-case Latin letters in eight
// rows of the atlas; every other character has no picture. The tallest character is 84 pixels.

#include "ui/image_font.h"

class ZVDazuROWord : public ZVImageFont {
 public:
  static engine::RefPtr<ZVDazuROWord> create(bool batched);
  virtual bool initWord(bool batched);

  engine::Rect GetOneAscIIWordRect(char c) const override;
  float GetOneAscIIWordHeightDelta(char c) const override;
  float GetMaxFontHeight() const override { return 84.0f; }
};
